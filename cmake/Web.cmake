# The browser build (scripts/build-web.sh configures it with emcmake). The SDL family and
# freetype come from TRIO_WEB_PREFIX, built there from Debian's sources; Emscripten's own ports
# are not used (its cache is frozen).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TRIO_WEB needs Emscripten's toolchain: run scripts/build-web.sh")
endif()
if(NOT TRIO_WEB_PREFIX OR NOT EXISTS "${TRIO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TRIO_WEB_PREFIX must name the folder the SDL family was installed into")
endif()

# WebAssembly threads everywhere: the service and ad workers run as on the desktop.
# Exceptions stay on: hooks that throw are logged and the frame goes on.
add_compile_options(-pthread -fexceptions
  "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/StdCompat.h")
add_link_options(-pthread -fexceptions)

set(lib "${TRIO_WEB_PREFIX}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE
  "${TRIO_WEB_PREFIX}/include/SDL2" "${TRIO_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${lib}/libSDL2_image.a" "${lib}/libSDL2_ttf.a" "${lib}/libSDL2_mixer.a" "${lib}/libharfbuzz.a" "${lib}/libfreetype.a"
  "${lib}/libSDL2.a")

# Header-only, copied into the prefix by the build script.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${TRIO_WEB_PREFIX}/include")

add_library(Threads::Threads INTERFACE IMPORTED)
set(CURL_INCLUDE_DIRS "")
