# Renders each manual page with man -l in a UTF-8 locale, all groff warnings on:
# the pages must render, and without a single warning.
# -DPAGES=<page;page...>
foreach(page ${PAGES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          man --warnings=w -l "${page}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${page}: status ${status}\n${err}")
  endif()
  string(LENGTH "${out}" length)
  if(length LESS 1000)
    message(FATAL_ERROR "${page}: rendered only ${length} characters")
  endif()
endforeach()
