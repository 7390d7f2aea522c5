# Asset checks. They read the asset directory beside the binaries, which the `assets` target
# (part of ALL) fills: the test command builds everything before it runs ctest.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUORVEX_TEST_ASSETS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resources)

# Every picture, sound and particle file the game code names is in the asset directory.
add_test(NAME assets.names_used_by_code
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/assets/check_assets.py names
          --assets ${QUORVEX_TEST_ASSETS} --code ${PROJECT_SOURCE_DIR}/Classes)

# Every picture is a sound PNG that fits the 1024 x 768 canvas; every property list is XML.
add_test(NAME assets.files_are_sound
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/assets/check_assets.py files
          --assets ${QUORVEX_TEST_ASSETS})

# The checker itself finds missing names, unknown families and broken files.
add_test(NAME assets.checker_selftest
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/assets/check_assets.py selftest)

# The builders take the job count the build was given (-j), not every core.
add_test(NAME assets.builders_follow_the_build_jobs
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/assets/jobs_follow_the_build.sh ${Python3_EXECUTABLE}
          ${PROJECT_SOURCE_DIR}/tools/assets/with_jobs.py)
