# Installs the build into a staging directory (DESTDIR), then runs the installed
# programs in a directory holding only the chart files, with an empty user data
# directory and no display: `chart --png` and `forecast` must read everything
# else from the installed share directory and give what the build's own programs
# give in the full data directory. The installed natal, started in an empty
# directory, casts a chart there (and one into --dir, which gets the data files
# of the installed share directory) that the build's natal casts in the full data
# directory; the installed chart --png and forecast then run on it.
# -DBUILD=<build dir> -DPREFIX=<install prefix> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/chart" "${WORK}/home" "${WORK}/runtime" "${WORK}/reference"
                    "${WORK}/cast")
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
file(COPY "${BUILD}/data/" DESTINATION "${WORK}/cast-reference")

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
# A birth in Moscow of a resident of Kazan, both places of the installed geo.dta.
set(birth --name "ИВАНОВ ИВАН" --date 12.04.1961 --time 09.07 --place МОСКВА
          --residence КАЗАНЬ --houses 2 --force)
run("${WORK}/cast" "${bin}/natal" ${birth})
run("${WORK}/cast" "${bin}/natal" ${birth} --dir person)
run("${WORK}/cast-reference" "${BUILD}/bin/natal" ${birth})
foreach(file org1.dta orgd.dta hsystem.dta st.dta NPH.DTA)
  file(SHA256 "${WORK}/cast-reference/${file}" reference)
  foreach(dir cast cast/person)
    file(SHA256 "${WORK}/${dir}/${file}" installed)
    if(NOT installed STREQUAL reference)
      message(FATAL_ERROR "${dir}/${file} of the installed natal differs from the build's")
    endif()
  endforeach()
endforeach()
foreach(file planet.grf conf.dta geo.dta pl.txt HH/h110.TXT HHB)
  if(NOT EXISTS "${WORK}/cast/person/${file}")
    message(FATAL_ERROR "natal --dir copied no ${file} from the installed data")
  endif()
endforeach()
foreach(dir cast cast/person)
  run("${WORK}/${dir}" "${bin}/chart" --png w.png)
  run("${WORK}/${dir}" "${bin}/forecast")
  foreach(file w.png MO2103-5.TXT)
    if(NOT EXISTS "${WORK}/${dir}/${file}")
      message(FATAL_ERROR "the installed programs wrote no ${file} for natal's chart in ${dir}")
    endif()
  endforeach()
endforeach()

file(GLOB user_files "${WORK}/home/*")
if(user_files)
  message(FATAL_ERROR "reading wrote into the home directory: ${user_files}")
endif()
file(REMOVE_RECURSE "${WORK}")
