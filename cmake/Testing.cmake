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

# add_fuzz_target(<name> SOURCES <files...> LIBS <targets...> [SEEDS <files...>]): the libFuzzer target, built only
# with FNATLAS_FUZZ. SEEDS are the sources that define the target's generated seed corpus (support/testing/FuzzSeeds.h):
# with FNATLAS_FUZZ they make <name>_seeds, which writes the corpus into a folder; in every other build they make the
# test <name>_seed_replay, which runs each seed through the target's entry point once.
function(add_fuzz_target name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT FNATLAS_FUZZ)
    if(arg_SEEDS)
      add_executable(${name}_seed_replay ${arg_SOURCES} ${arg_SEEDS}
                     ${PROJECT_SOURCE_DIR}/support/testing/FuzzSeedReplay.cpp)
      target_link_libraries(${name}_seed_replay PRIVATE ${arg_LIBS} support_testing)
      set_target_properties(${name}_seed_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      add_test(NAME ${name}_seed_replay COMMAND ${name}_seed_replay)
    endif()
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  if(arg_SEEDS)
    add_executable(${name}_seeds ${arg_SEEDS} ${PROJECT_SOURCE_DIR}/support/testing/FuzzSeedWriter.cpp)
    target_link_options(${name}_seeds PRIVATE -fsanitize=address)
    target_link_libraries(${name}_seeds PRIVATE ${arg_LIBS} support_testing)
  endif()
endfunction()
