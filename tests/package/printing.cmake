# The real forecast program printing: with no print system at all it says so once
# and keeps the printout in PRN-DDMMYYYY.TXT (UTF-8) on Enter; with a print queue of
# the test's own (stand-in lpstat and lp first on the PATH) the printout goes to lp
# with A4 and UTF-8 asked for.
# -DFORECAST=<program> -DDATA=<data directory> -DWORK=<scratch directory>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/bin" "${WORK}/empty")
file(COPY "${DATA}/" DESTINATION "${WORK}/chart")
# The first kind, the ordinary forecast, printing, the date, a key past the first
# page (and Enter at the printer prompt); the end of the keys then reads as Esc.
function(run path keys)
  file(WRITE "${WORK}/keys" "${keys}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${path}" TERM=dumb "${FORECAST}"
                  WORKING_DIRECTORY "${WORK}/chart" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err INPUT_FILE "${WORK}/keys" TIMEOUT 60)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# No print system: nothing on the PATH.
run("${WORK}/empty" "\r\rp21.03.1995\r \r")
string(TIMESTAMP today "%d%m%Y")
set(saved "${WORK}/chart/PRN-${today}.TXT")
if(NOT EXISTS "${saved}")
  message(FATAL_ERROR "no ${saved}\n${out}")
endif()
file(READ "${saved}" text)
if(NOT text MATCHES "МЕДЛЕННАЯ ПРОГРЕССИЯ \\(ОРЛОВА АННА\\)")
  message(FATAL_ERROR "the saved printout is not the UTF-8 report:\n${text}")
endif()
string(REGEX MATCHALL "Принтер не найден" said "${out}")
list(LENGTH said times)
if(NOT times EQUAL 1)
  message(FATAL_ERROR "the missing printer was mentioned ${times} times\n${out}")
endif()

# A print queue of the test's own.
file(WRITE "${WORK}/bin/lpstat" "#!/bin/sh\necho testq\n")
file(WRITE "${WORK}/bin/lp" "#!/bin/sh\necho \"$*\" > '${WORK}/arguments'\ncat > '${WORK}/printed'\n")
file(CHMOD "${WORK}/bin/lpstat" "${WORK}/bin/lp" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REMOVE "${saved}")
run("${WORK}/bin:/usr/bin:/bin" "\r\rp21.03.1995\r ")
file(READ "${WORK}/arguments" arguments)
if(NOT arguments STREQUAL "-s -o media=A4 -o document-format=text/plain;charset=utf-8\n")
  message(FATAL_ERROR "lp was called with: ${arguments}")
endif()
file(READ "${WORK}/printed" printed)
if(NOT printed STREQUAL text)
  message(FATAL_ERROR "the queue got another text than the saved printout")
endif()
if(EXISTS "${saved}")
  message(FATAL_ERROR "a printout was saved although a printer exists")
endif()
file(REMOVE_RECURSE "${WORK}")
