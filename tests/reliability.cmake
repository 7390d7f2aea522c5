# The game killed with SIGKILL at random moments while it plays an experiment to its end: the
# settings must open as they are and keep every flushed progress value. Sixty-four kills take
# half a minute; the sanitizer build leaves them to the optimised one.
if(NOT QUORVEX_SANITIZE)
  add_test(NAME reliability.kill_nine
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reliability/kill_nine.sh $<TARGET_FILE:quorvex>
                   ${CMAKE_CURRENT_SOURCE_DIR}/play/experiment06.play 64)
  set_tests_properties(reliability.kill_nine PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# Bad files and folders: extreme view scales and script values, data folders that are missing,
# closed or read-only, damaged, huge or locked settings, damaged assets.
foreach(case view-scale-extremes script-limits data-folders store-files assets)
  add_test(NAME reliability.bad_files.${case}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reliability/bad_files.sh $<TARGET_FILE:quorvex> ${case})
  set_tests_properties(reliability.bad_files.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
