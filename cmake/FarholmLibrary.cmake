# One static library per source folder, built from every .cpp in it (and its sub-folders but those
# named in EXCLUDE, and the files named in LEAVE, which build libraries of their own). DEPS lists the
# libraries its code uses.
function(farholm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;LEAVE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  foreach(left ${ARG_LEAVE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${left})
  endforeach()
  if(sources)
    add_library(farholm_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(farholm_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(farholm_${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(farholm_${name} ${scope} ${ARG_DEPS})
endfunction()

# One GoogleTest executable per test folder; every TEST becomes a CTest case.
function(farholm_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} farholm_testsupport GTest::gtest_main GTest::gmock)
  farholm_discover_tests(${name}_tests ENVIRONMENT "FARHOLM_DATA=${FARHOLM_DATA_DIR}")
endfunction()

# Makes every TEST of a GoogleTest executable a CTest case, run with the variables listed in
# ENVIRONMENT. gtest_discover_tests flattens a list given under its PROPERTIES, so only the first
# variable would arrive; instead ctest reads a file of ours right after the discovered cases that sets
# the whole list on them. gtest_discover_tests leaves a case whose name holds a square bracket out of
# its list, so such a case would run without them: parameter names keep to letters, digits and '_'.
function(farholm_discover_tests target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_LIST ${target}_cases)
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_file}
       "if(DEFINED ${target}_cases)\n"
       "  set_tests_properties(\${${target}_cases} PROPERTIES ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
