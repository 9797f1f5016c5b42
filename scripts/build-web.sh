#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (the page, the .js, the .wasm and the assets).
#
# Everything comes from Debian: its emscripten, and the SDL family and freetype built from
# Debian's own source packages with emcmake. Those are built once into build/web-deps/ and
# reused; delete that folder to build them again. Steps:
#   --deps-only   install the packages and build the SDL family, nothing more
#   (default)     also configure and build the game (build/web-build) and stage build/web/
# WEB_ASSETS=DIR packs another assets folder (an edited copy of assets/) instead of assets/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
src="$deps/src"
prefix="$deps/prefix"
gamebuild="$root/build/web-build"
out="$root/build/web"
jobs=${JOBS:-$(nproc)}
deps_only=
[ "${1:-}" = "--deps-only" ] && deps_only=1

# Debian's emscripten runs its JavaScript optimiser with node, which finds acorn here.
export NODE_PATH=/usr/share/nodejs
# Its cache is frozen and read-only: nothing may be built into it (no ports), so no cache
# refresh is attempted either.
export EM_FROZEN_CACHE=1

log() { echo "build-web: $*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "build-web: needs root or sudo for: $*" >&2; exit 1
  fi
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

install_packages() {
  local missing=() pkg
  for pkg in emscripten dpkg-dev cmake ninja-build xz-utils librsvg2-bin "$@"; do
    installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { as_root apt-get update -qq && as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
}

# `apt-get source` needs a deb-src entry. When there is none, one is added for the same mirror,
# suites and components as the machine's own Debian entries, in the file format they use.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return 0; fi
  local listed=/etc/apt/sources.list.d/trio-web-src
  if grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources ||
     grep -qs '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
    :  # present but not fetched yet
  elif [ -f /etc/apt/sources.list.d/debian.sources ]; then
    log "adding a deb-src entry beside /etc/apt/sources.list.d/debian.sources"
    # The first stanza that speaks of the main archive, with its Types turned to deb-src.
    awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:/ && !/security/ {sub(/Types:[^\n]*/, "Types: deb-src"); print; exit}' \
      /etc/apt/sources.list.d/debian.sources | as_root tee "$listed.sources" >/dev/null
  else
    log "adding deb-src lines beside the deb lines of /etc/apt/sources.list"
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      grep -v security | sed 's/^deb /deb-src /' | as_root tee "$listed.list" >/dev/null
  fi
  as_root apt-get update -qq
}

# The Debian source package `name` unpacked once under $src; prints its folder.
source_of() {
  local name=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$name-[0-9]*" 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq "$name" >/dev/null 2>&1) ||
      { echo "build-web: apt-get source $name failed" >&2; exit 1; }
    dir=$(find "$src" -maxdepth 1 -type d -name "$name-[0-9]*" | head -1)
  fi
  echo "$dir"
}

# Every library is built with WebAssembly threads, as the game is: shared memory needs every
# object compiled for it.
cflags="-O2 -pthread"
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  log "building $name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
}

build_deps() {
  local stamp="$deps/done-v2"
  [ -f "$stamp" ] && return 0
  ensure_deb_src
  rm -rf "$deps/build" "$prefix"
  mkdir -p "$deps/build"
  local sdl freetype harfbuzz image ttf mixer
  sdl=$(source_of libsdl2)
  freetype=$(source_of freetype)
  harfbuzz=$(source_of harfbuzz)
  image=$(source_of libsdl2-image)
  ttf=$(source_of libsdl2-ttf)
  mixer=$(source_of libsdl2-mixer)

  cmake_lib SDL2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
    -DSDL_THREADS=ON
  cmake_lib freetype "$freetype" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
  local ft=(-DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2")
  # SDL2_ttf shapes text with harfbuzz, as Debian's desktop build does: the same line breaks.
  cmake_lib harfbuzz "$harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF "${ft[@]}"
  # Pointed at our SDL2 and freetype: left to themselves they find Emscripten's port
  # configuration and fail on the frozen cache.
  local ours=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
  cmake_lib SDL2_image "$image" "${ours[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
  cmake_lib SDL2_ttf "$ttf" "${ours[@]}" "${ft[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" \
    -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz"
  cmake_lib SDL2_mixer "$mixer" "${ours[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON
  touch "$stamp"
}

install_packages nlohmann-json3-dev
build_deps
# nlohmann-json is header-only: the browser build takes Debian's headers from the prefix.
mkdir -p "$prefix/include"
rm -rf "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann "$prefix/include/"
[ -n "$deps_only" ] && exit 0

log "building the game"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root" -B "$gamebuild" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DTRIO_TESTS=OFF \
  -DTRIO_WEB=ON -DTRIO_WEB_PREFIX="$prefix" -DTRIO_WEB_ASSETS="${WEB_ASSETS:-$root/assets}" >/dev/null
cmake --build "$gamebuild" -j "$jobs" --target triotiles
"$root/web/stage.sh" "$gamebuild" "$out"
log "built $out"
