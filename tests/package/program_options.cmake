# The programs' command lines: --version and --help end with status 0, a wrong
# option or a directory that cannot be entered gives one line on standard error and
# status 2, and --dir works in the directory given.
# -DCHART=<program> -DFORECAST=<program> -DNATAL=<program> -DDATA=<data directory> -DWORK=<scratch dir>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DATA}/" DESTINATION "${WORK}/chart")

function(expect expected_status expected_lines program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          "${program}" ${ARGN}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "${program} ${ARGN}: status ${status}, not ${expected_status}\n${out}${err}")
  endif()
  if(expected_status STREQUAL "2")
    if(NOT out STREQUAL "" OR NOT err MATCHES "^[a-z]+: [^\n]+\n$")
      message(FATAL_ERROR "${program} ${ARGN}: not one line on standard error:\n${out}${err}")
    endif()
  elseif(NOT err STREQUAL "" OR NOT out MATCHES "${expected_lines}")
    message(FATAL_ERROR "${program} ${ARGN}: unexpected output:\n${out}${err}")
  endif()
endfunction()

foreach(program "${CHART}" "${FORECAST}" "${NATAL}")
  expect(0 "^[a-z]+ \\(astro-package\\) [0-9.]+\n$" "${program}" --version)
  expect(0 "--dir [^\n]*\n.*--help.*--version" "${program}" --help)
  expect(2 "" "${program}" --bogus)
  expect(2 "" "${program}" extra)
endforeach()
foreach(program "${CHART}" "${FORECAST}")
  expect(2 "" "${program}" --dir "${WORK}/missing")
endforeach()
expect(2 "" "${NATAL}" --houses)
expect(2 "" "${NATAL}" --force=yes)
expect(2 "" "${CHART}" --png)
expect(2 "" "${CHART}" --light)
expect(2 "" "${FORECAST}" --utf8=yes)
expect(2 "" "${FORECAST}" --ephemeris bogus)
expect(0 "" "${CHART}" --dir chart --png w.png)
if(NOT EXISTS "${WORK}/chart/w.png")
  message(FATAL_ERROR "chart --dir chart --png w.png wrote no chart/w.png")
endif()
file(REMOVE_RECURSE "${WORK}")
