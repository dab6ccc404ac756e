# Installs the build into a staging directory (DESTDIR), then runs the installed
# programs in a directory holding only the chart files, with an empty user data
# directory and no display: `chart --png` and `forecast` must read everything
# else from the installed share directory and give what the build's own programs
# give in the full data directory.
# -DBUILD=<build dir> -DPREFIX=<install prefix> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/chart" "${WORK}/home" "${WORK}/runtime" "${WORK}/reference")
set(stage "${WORK}/stage")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${stage}"
                        ${CMAKE_COMMAND} --install "${BUILD}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "install failed: ${err}")
endif()
set(bin "${stage}${PREFIX}/bin")
foreach(file org1.dta orgd.dta hsystem.dta st.dta)
  file(COPY "${BUILD}/data/${file}" DESTINATION "${WORK}/chart")
endforeach()
file(COPY "${BUILD}/data/" DESTINATION "${WORK}/reference")

# Enter for the first kind, the ordinary forecast and viewing, the date, a key past
# the first page; the end of the keys then reads as Esc.
file(WRITE "${WORK}/keys" "\r\r\r21.03.1995\r ")
set(env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
        --unset=XDG_DATA_HOME "HOME=${WORK}/home" "XDG_RUNTIME_DIR=${WORK}/runtime" TERM=dumb)

function(run dir)
  execute_process(COMMAND ${env} ${ARGN} WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err INPUT_FILE "${WORK}/keys" TIMEOUT 60)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${ARGN} in ${dir}: exit status ${status}\n${out}\n${err}")
  endif()
endfunction()

run("${WORK}/chart" "${bin}/chart" --png w.png)
run("${WORK}/chart" "${bin}/forecast")
run("${WORK}/reference" "${BUILD}/bin/chart" --png w.png)
run("${WORK}/reference" "${BUILD}/bin/forecast")

foreach(file w.png MO2103-5.TXT)
  if(NOT EXISTS "${WORK}/chart/${file}")
    message(FATAL_ERROR "the installed programs wrote no ${file}")
  endif()
  file(SHA256 "${WORK}/chart/${file}" installed)
  file(SHA256 "${WORK}/reference/${file}" reference)
  if(NOT installed STREQUAL reference)
    message(FATAL_ERROR "${file} of the installed programs differs from the build's")
  endif()
endforeach()
file(GLOB user_files "${WORK}/home/*")
if(user_files)
  message(FATAL_ERROR "reading wrote into the home directory: ${user_files}")
endif()
file(REMOVE_RECURSE "${WORK}")
