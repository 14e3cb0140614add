include(GoogleTest)

# The test executables that start threads; a ThreadSanitizer build runs them (label "threaded").
add_custom_target(threaded_tests)

# add_unit_test(<name> [THREADED] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, its cases registered with CTest when the tests run.
function(add_unit_test name)
  cmake_parse_arguments(arg "THREADED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(properties)
  if(arg_THREADED)
    set(properties PROPERTIES LABELS threaded)
    add_dependencies(threaded_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
endfunction()

# add_fuzz_target(<name> SOURCES <files...> LIBS <targets...>): built only with FNATLAS_FUZZ.
function(add_fuzz_target name)
  if(NOT FNATLAS_FUZZ)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
endfunction()
