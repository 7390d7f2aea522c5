# The installed game and the Debian packages (tests/install/installed_game.sh).
add_test(NAME install.prefix_plays_experiment06
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_game.sh ${CMAKE_BINARY_DIR} prefix)
set_tests_properties(install.prefix_plays_experiment06 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
# The packages are the optimised build's; the sanitizer build's binary is not one to ship.
if(NOT QUORVEX_SANITIZE)
  add_test(NAME install.debian_packages
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_game.sh ${CMAKE_BINARY_DIR} package)
  set_tests_properties(install.debian_packages PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
