# The game for the browser, built with Emscripten (see tools/web.sh). The libraries come from
# QUORVEX_WEB_PREFIX, built there from Debian's sources: Emscripten's own ports download at
# build time, so none is used, and the libraries are linked by path rather than with -l flags
# (which would switch a port on).
set(QUORVEX_WEB_PREFIX "" CACHE PATH "Where the WebAssembly builds of SDL2 and the other libraries are")
if(QUORVEX_WEB_PREFIX STREQUAL "")
  message(FATAL_ERROR "Set QUORVEX_WEB_PREFIX (tools/web.sh does)")
endif()

# The same target names as the desktop's pkg-config ones, so engine/ and Classes/ build unchanged.
function(quorvex_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND ${QUORVEX_WEB_PREFIX}/lib/ OUTPUT_VARIABLE archives)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QUORVEX_WEB_PREFIX}/include/SDL2;${QUORVEX_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()
quorvex_web_library(PkgConfig::SDL2 libSDL2.a)
quorvex_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
quorvex_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
quorvex_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
quorvex_web_library(PkgConfig::SQLITE3 libsqlite3.a)
quorvex_web_library(pugixml::pugixml libpugixml.a)

# The game throws and catches (bad asset files, unusable settings), so exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(engine)
add_subdirectory(Classes)
add_subdirectory(app/web)
