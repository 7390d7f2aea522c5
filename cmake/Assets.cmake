# The asset directory next to the binary, built from the sources in Resources/.
# Each builder is incremental on its own (it redoes only what changed), so the target is
# cheap to run when nothing changed.
set(QUORVEX_ASSET_OUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resources)
# The rasterisers and voices run as many at once as the build was asked for (-j), unless a
# count is set here.
set(QUORVEX_ASSET_JOBS "auto" CACHE STRING "Parallel asset builders: auto (the build's -j) or a count")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUORVEX_WITH_JOBS ${Python3_EXECUTABLE} tools/assets/with_jobs.py --jobs ${QUORVEX_ASSET_JOBS} --)

add_custom_target(assets ALL
  COMMAND ${QUORVEX_WITH_JOBS} ${Python3_EXECUTABLE} tools/assets/build_pictures.py --out ${QUORVEX_ASSET_OUT} --jobs {jobs}
  COMMAND ${QUORVEX_WITH_JOBS} ${Python3_EXECUTABLE} tools/assets/build_audio.py --out ${QUORVEX_ASSET_OUT} --jobs {jobs}
  COMMAND ${Python3_EXECUTABLE} tools/assets/build_data.py --out ${QUORVEX_ASSET_OUT}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Building assets into ${QUORVEX_ASSET_OUT}"
  USES_TERMINAL)

# Every picture on labelled PNG pages, for review.
add_custom_target(contact_sheet
  COMMAND ${Python3_EXECUTABLE} tools/assets/contact_sheet.py --assets ${QUORVEX_ASSET_OUT} --out ${CMAKE_BINARY_DIR}/contact_sheet
  DEPENDS assets
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
