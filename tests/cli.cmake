# The desktop program: its parts tested against a stand-in game, then the shipped binary run
# headless and in a window on a virtual display.
file(GLOB CLI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cli/*.cpp)
add_executable(cli_tests ${CLI_TEST_SOURCES})
target_include_directories(cli_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cli)
target_link_libraries(cli_tests PRIVATE quorvex_app engine GTest::gtest_main quorvex_warnings)
gtest_discover_tests(cli_tests TEST_PREFIX "cli." DISCOVERY_TIMEOUT 60)

foreach(case bad-script-line bad-option help repeatable-trace headless-screenshot no-display first-minutes demo caption-screenshot)
  add_test(NAME cli.binary.${case}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/binary_contract.sh $<TARGET_FILE:quorvex> ${case})
  set_tests_properties(cli.binary.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endforeach()

add_test(NAME cli.window_under_xvfb
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/window_under_xvfb.sh $<TARGET_FILE:quorvex>)
set_tests_properties(cli.window_under_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 30)
add_test(NAME cli.demo_under_xvfb
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/window_under_xvfb.sh $<TARGET_FILE:quorvex> demo)
set_tests_properties(cli.demo_under_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 70)
add_test(NAME cli.display_lost_under_xvfb
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/window_under_xvfb.sh $<TARGET_FILE:quorvex> lost-display)
set_tests_properties(cli.display_lost_under_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
