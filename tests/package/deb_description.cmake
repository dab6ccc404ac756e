# The description of the Debian package: a synopsis line lintian accepts (at most
# 80 characters), and a paragraph for each program the package holds.
# -DCPACK_CONFIG=<build>/CPackConfig.cmake -DPROGRAMS=<program;program...>
include(${CPACK_CONFIG})
set(description "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
string(FIND "${description}" "\n" end)
string(SUBSTRING "${description}" 0 ${end} synopsis)
string(LENGTH "${synopsis}" length)
if(length GREATER 80)
  message(FATAL_ERROR "the synopsis has ${length} characters: ${synopsis}")
endif()
foreach(program ${PROGRAMS})
  if(NOT description MATCHES "\n${program} ")
    message(FATAL_ERROR "the description has no paragraph on ${program}:\n${description}")
  endif()
endforeach()
