# The monkey: random play aimed at what each screen offers, checked for crashes, hangs, piles of
# nodes or timers, lowered progress and screens the back key cannot leave. CI plays a few seeds
# for a few simulated minutes (under the sanitizers in the sanitizer build); `monkey-soak` plays
# ten simulated hours.
add_executable(quorvex-monkey ${PROJECT_SOURCE_DIR}/tools/monkey/main.cpp ${PROJECT_SOURCE_DIR}/tools/monkey/Monkey.cpp)
target_link_libraries(quorvex-monkey PRIVATE game engine CLI11::CLI11 quorvex_warnings)
if(TARGET assets)
  add_dependencies(quorvex-monkey assets)
endif()

set(QUORVEX_MONKEY_RESOURCES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resources)
if(QUORVEX_SANITIZE)
  set(QUORVEX_MONKEY_CI_RUNS 6)
  set(QUORVEX_MONKEY_CI_MINUTES 4)
else()
  set(QUORVEX_MONKEY_CI_RUNS 8)
  set(QUORVEX_MONKEY_CI_MINUTES 4)
endif()
add_test(NAME monkey.ci
         COMMAND quorvex-monkey --seed 1 --runs ${QUORVEX_MONKEY_CI_RUNS} --minutes ${QUORVEX_MONKEY_CI_MINUTES}
                 --resources ${QUORVEX_MONKEY_RESOURCES} --out ${CMAKE_CURRENT_BINARY_DIR}/monkey-ci --watchdog 120)
set_tests_properties(monkey.ci PROPERTIES TIMEOUT 600)

# Ten simulated hours: 200 runs of 3 minutes, seeds from 1000 (not the CI's).
add_custom_target(monkey-soak
  COMMAND quorvex-monkey --seed 1000 --runs 200 --minutes 3 --resources ${QUORVEX_MONKEY_RESOURCES}
          --out ${CMAKE_BINARY_DIR}/monkey-soak
  DEPENDS quorvex-monkey
  USES_TERMINAL)
