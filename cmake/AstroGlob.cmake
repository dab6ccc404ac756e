# astro_glob_library(<name> <glob>...): a static library of the matching sources
# (main.cpp excluded), so a room's library grows by adding files.
function(astro_glob_library name)
  file(GLOB srcs CONFIGURE_DEPENDS ${ARGN})
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    message(FATAL_ERROR "library ${name} has no sources (${ARGN})")
  endif()
  add_library(${name} STATIC ${srcs})
endfunction()

# astro_glob_tests(<name> <libraries>...): one test executable of every *_test.cpp
# in the current directory, run by CTest in the current binary directory.
function(astro_glob_tests name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(srcs)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
