# Runs the real chart program in a copy of the data directory with no display: it
# must say "графическая ошибка " with the graphics library's message, then a hint
# that no X display is set, and end with status 1 (a failure, for make and scripts).
# -DCHART=<program> -DDATA=<data directory> -DWORK=<scratch directory>
if(NOT IS_DIRECTORY "${DATA}")
  message(FATAL_ERROR "no data directory at ${DATA} (build the default target first)")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DATA}/" DESTINATION "${WORK}")
# An empty runtime directory: without WAYLAND_DISPLAY a Wayland client still looks
# for the desktop's default display there.
file(MAKE_DIRECTORY "${WORK}/runtime")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          --unset=SDL_VIDEODRIVER "XDG_RUNTIME_DIR=${WORK}/runtime" "${CHART}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
file(REMOVE_RECURSE "${WORK}")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "^графическая ошибка [^\n]+\nнет X-дисплея: переменная DISPLAY не задана[^\n]*\n$")
  message(FATAL_ERROR "unexpected output: [${out}]\nstderr: ${err}")
endif()
message(STATUS "chart said: ${out}")
