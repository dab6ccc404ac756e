# Every library, program and test executable names its sources. A source file of a
# room that no target of the room lists stops the configuration, so that a new file
# is placed in its library by hand and never silently left out.

# astro_test_executable(<name> SOURCES <files>... LIBRARIES <targets>...): a GoogleTest
# executable whose tests CTest runs in the current binary directory.
function(astro_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock
                        GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# astro_check_sources(): every *.cpp of the current source directory belongs to a
# target defined in it.
function(astro_check_sources)
  file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set(listed)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    if(sources)
      list(APPEND listed ${sources})
    endif()
  endforeach()
  foreach(file ${present})
    if(NOT file IN_LIST listed AND NOT ${CMAKE_CURRENT_SOURCE_DIR}/${file} IN_LIST listed)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${file} is in no target: add it to a "
                          "source list in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
endfunction()

# astro_generated_library(<library> GENERATOR <tool> SOURCE <readable sources>...
#                         OUTPUT <file name> COMMENT <text>): a static library of the C++
# file that <tool> makes from <sources> in the current binary directory
# ("<tool> <sources>... <output>").
function(astro_generated_library name)
  cmake_parse_arguments(ARG "" "GENERATOR;OUTPUT;COMMENT" "SOURCE" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_OUTPUT})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${ARG_GENERATOR} ${ARG_SOURCE} ${output}
                     DEPENDS ${ARG_GENERATOR} ${ARG_SOURCE}
                     COMMENT ${ARG_COMMENT}
                     VERBATIM)
  add_library(${name} STATIC ${output})
endfunction()
