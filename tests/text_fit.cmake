# The popup texts in the built text table fit their label in the built font.
# It reads the asset folder, so it exists only where one is built or given.
if(QUORVEX_BUILD_ASSETS OR NOT QUORVEX_ASSET_DIR STREQUAL "")
  add_executable(text_fit_tests ${CMAKE_CURRENT_SOURCE_DIR}/assets/text_fit_test.cpp)
  target_link_libraries(text_fit_tests PRIVATE engine pugixml::pugixml GTest::gtest_main quorvex_warnings)
  target_compile_definitions(text_fit_tests PRIVATE QUORVEX_ASSET_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resources")
  if(TARGET assets)
    add_dependencies(text_fit_tests assets)
  endif()
  gtest_discover_tests(text_fit_tests TEST_PREFIX "assets." DISCOVERY_TIMEOUT 60)
endif()
