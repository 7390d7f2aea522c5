# Fuzz harnesses (tests/fuzz/fuzz_NAME.cpp, one libFuzzer entry each) with a seed corpus
# (tests/fuzz/corpus/NAME) and the inputs that once broke something (tests/fuzz/regressions/NAME).
# Every build replays both through each harness; a clang build with QUORVEX_FUZZ=ON (see
# tools/fuzz.sh) makes real libFuzzer binaries and fuzzes each for QUORVEX_FUZZ_SECONDS.
option(QUORVEX_FUZZ "Build libFuzzer harnesses (needs clang)" OFF)
set(QUORVEX_FUZZ_SECONDS 8 CACHE STRING "Seconds each harness fuzzes in the fuzz build's tests")

set(QUORVEX_FUZZ_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
if(QUORVEX_FUZZ)
  # Coverage feedback for everything the harnesses reach.
  foreach(lib engine game quorvex_app)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endif()

file(GLOB QUORVEX_FUZZ_HARNESSES CONFIGURE_DEPENDS ${QUORVEX_FUZZ_DIR}/fuzz_*.cpp)
add_custom_target(fuzzers)
foreach(source ${QUORVEX_FUZZ_HARNESSES})
  get_filename_component(harness ${source} NAME_WE)
  string(REPLACE "fuzz_" "" name ${harness})
  if(QUORVEX_FUZZ)
    add_executable(${harness} ${source})
    target_compile_options(${harness} PRIVATE -fsanitize=fuzzer)
    target_link_options(${harness} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME fuzz.${name}
             COMMAND ${harness} -max_total_time=${QUORVEX_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -print_final_stats=1 ${corpus} ${QUORVEX_FUZZ_DIR}/corpus/${name} ${QUORVEX_FUZZ_DIR}/regressions/${name})
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120)
  else()
    add_executable(${harness} ${source} ${QUORVEX_FUZZ_DIR}/replay_main.cpp)
    add_test(NAME fuzz.${name}.replay
             COMMAND ${harness} ${QUORVEX_FUZZ_DIR}/corpus/${name} ${QUORVEX_FUZZ_DIR}/regressions/${name})
    set_tests_properties(fuzz.${name}.replay PROPERTIES TIMEOUT 120)
  endif()
  target_link_libraries(${harness} PRIVATE game quorvex_app engine)
  target_include_directories(${harness} PRIVATE ${PROJECT_SOURCE_DIR}/app)
  target_compile_definitions(${harness} PRIVATE QUORVEX_FUZZ_ASSETS="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resources")
  add_dependencies(fuzzers ${harness})
endforeach()
