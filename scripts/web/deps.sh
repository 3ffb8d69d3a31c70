#!/usr/bin/env bash
# Builds what the web version links against, from Debian's own source packages, with Debian's Emscripten:
# SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer and SQLite as static wasm libraries, and a libc++ new
# enough for the game's C++20 (Emscripten 3.1.6 ships libc++ 13, which lacks ranges, <bit>'s bit_cast and more).
# Everything lands in the cache folder and is reused: each step leaves a stamp and is skipped when it is there.
# Sourced by web.sh after common.sh; the function dread_web_deps does the work.
#   DREAD_WEB_CACHE   the cache folder (default: ~/.cache/dread-web)

DREAD_WEB_CACHE="${DREAD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dread-web}"
# make, gcc and tclsh generate SQLite's amalgamation natively.
DREAD_WEB_PACKAGES=(emscripten cmake ninja-build dpkg-dev make gcc libc6-dev tcl8.6 python3 gzip librapidxml-dev)
# The source packages, by Debian name; the libc++ comes out of the LLVM 15 toolchain's source.
DREAD_WEB_SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 llvm-toolchain-15)

# The Emscripten tools of the cache, on PATH, with their configuration.
dread_web_env() {
  export PATH="$DREAD_WEB_CACHE/bin:$PATH" EM_CONFIG="$DREAD_WEB_CACHE/emscripten.config"
  # -O2's JavaScript passes need acorn, which Debian ships for its own node.
  export NODE_PATH=/usr/share/nodejs
  DREAD_WEB_PREFIX="$DREAD_WEB_CACHE/prefix"
}

dread_web_step() { echo "[web deps $(( $(date +%s) - DREAD_WEB_T0 ))s] $*"; }

# Downloads the source packages through a temporary deb-src entry, removed again afterwards.
dread_web_fetch_sources() {
  local src="$DREAD_WEB_CACHE/src"
  [ -f "$src/.fetched" ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! apt-get source --download-only --print-uris "${DREAD_WEB_SOURCES[0]}" >/dev/null 2>&1; then
    echo "The web build needs Debian's source packages once: run ./web.sh as root, or add a deb-src line to apt's sources."
    exit 1
  fi
  mkdir -p "$src"
  local list=/etc/apt/sources.list.d/dread-web-src.sources added=0
  if [ "$(id -u)" -eq 0 ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local uris
    uris="$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
    uris="${uris:-http://deb.debian.org/debian}"
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uris" > "$list"
    added=1
    trap "rm -f '$list'; apt-get update -qq || true" EXIT
    apt-get update -qq
  fi
  (cd "$src" && apt-get source --download-only "${DREAD_WEB_SOURCES[@]}" 2>&1 | grep -v 'unsandboxed' | tail -n 2)
  if [ "$added" = 1 ]; then rm -f "$list"; apt-get update -qq || true; trap - EXIT; fi
  touch "$src/.fetched"
}

# Unpacks a source package (Debian's patches applied) once; prints its folder.
dread_web_unpack() {
  local name=$1 src="$DREAD_WEB_CACHE/src" dir
  dir="$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)"
  if [ -z "$dir" ]; then
    local dsc
    dsc="$(ls "$src/${name}"_*.dsc | head -n 1)"
    (cd "$src" && dpkg-source -x "$dsc" >/dev/null)
    dir="$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)"
  fi
  echo "$dir"
}

# A writable copy of Debian's Emscripten (its own is read-only with a frozen cache), with libc++ 15 in it.
dread_web_toolchain() {
  local root="$DREAD_WEB_CACHE/emscripten" cache="$DREAD_WEB_CACHE/emcache"
  [ -f "$DREAD_WEB_CACHE/.toolchain" ] && return 0
  rm -rf "$root" "$cache"; mkdir -p "$root" "$DREAD_WEB_CACHE/bin"
  (cd /usr/share/emscripten && tar cf - --exclude=./cache --exclude=__pycache__ .) | (cd "$root" && tar xf -)
  cp -a /usr/share/emscripten/cache "$cache"   # Debian's prebuilt sysroot, to start from
  sed -e 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' -e "s#^EMSCRIPTEN_ROOT = .*#EMSCRIPTEN_ROOT = '$root'#" \
    /usr/share/emscripten/.emscripten > "$DREAD_WEB_CACHE/emscripten.config"
  printf "\nCACHE = '%s'\n" "$cache" >> "$DREAD_WEB_CACHE/emscripten.config"

  local src="$DREAD_WEB_CACHE/src" llvm
  rm -rf "$src"/llvm-toolchain-15_*/
  tar xf "$(ls "$src"/llvm-toolchain-15_*.orig.tar.xz | head -n 1)" -C "$src" --wildcards '*/libcxx/include/*' '*/libcxx/src/*'
  llvm="$(ls -d "$src"/llvm-toolchain-15_*/libcxx | head -n 1)"
  rm -rf "$root/system/lib/libcxx/include" "$root/system/lib/libcxx/src"
  cp -a "$llvm/include" "$llvm/src" "$root/system/lib/libcxx/"
  rm -rf "$(dirname "$llvm")"
  cat > "$root/system/lib/libcxx/include/__config_site" <<'EOC'
#ifndef _LIBCPP___CONFIG_SITE
#define _LIBCPP___CONFIG_SITE
#define _LIBCPP_HAS_MUSL_LIBC
#define _LIBCPP_HAS_THREAD_API_PTHREAD
#define _LIBCPP_HAS_NO_VENDOR_AVAILABILITY_ANNOTATIONS
#define _LIBCPP_ENABLE_ASSERTIONS_DEFAULT 0
// Emscripten's clang 14 has no -fexperimental-library; this turns on libc++ 15's <format> and the rest of <ranges>.
#define _LIBCPP_ENABLE_EXPERIMENTAL
#endif
EOC
  python3 "$DREAD_ROOT/scripts/web/libcxx_flags.py" "$root/tools/system_libs.py"
  # Emscripten's own libc++abi stays (it carries the glue for JavaScript exceptions); libc++ is rebuilt.
  rm -rf "$cache/sysroot/include/c++" "$cache/sysroot_install.stamp" "$cache"/sysroot/lib/wasm32-emscripten/libc++.a "$cache"/sysroot/lib/wasm32-emscripten/libc++-*.a
  for tool in emcc em++ emar emranlib emcmake emconfigure emmake; do
    printf '#!/bin/sh\nexec python3 %s/%s.py "$@"\n' "$root" "$tool" > "$DREAD_WEB_CACHE/bin/$tool"
    chmod +x "$DREAD_WEB_CACHE/bin/$tool"
  done
  # Builds the system libraries the game's link needs (libc++ with and without exceptions) once, now.
  local t="$DREAD_WEB_CACHE/tmp"; mkdir -p "$t"; echo 'int main() { return 0; }' > "$t/x.cpp"
  em++ -std=c++20 -O2 "$t/x.cpp" -o "$t/x.js"
  em++ -std=c++20 -O2 -fexceptions "$t/x.cpp" -o "$t/x.js"
  rm -rf "$t"
  touch "$DREAD_WEB_CACHE/.toolchain"
}

# Configures, builds and installs one source package's CMake tree into the prefix, once.
dread_web_cmake() {
  local name=$1 package=$2; shift 2
  local b="$DREAD_WEB_CACHE/build/$name" src
  [ -f "$b/.installed" ] && return 0
  src="$(dread_web_unpack "$package")"
  rm -rf "$b"; mkdir -p "$b"
  if ! { emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DREAD_WEB_PREFIX" \
           -DCMAKE_FIND_ROOT_PATH="$DREAD_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" > "$b/configure.log" 2>&1 &&
         cmake --build "$b" > "$b/build.log" 2>&1 && cmake --install "$b" > "$b/install.log" 2>&1; }; then
    echo "Building $name for the web failed; see the logs in $b"; exit 1
  fi
  touch "$b/.installed"
}

dread_web_sqlite() {
  local b="$DREAD_WEB_CACHE/build/sqlite3"
  [ -f "$b/.installed" ] && return 0
  local src; src="$(dread_web_unpack sqlite3)"
  rm -rf "$b"; mkdir -p "$b" "$DREAD_WEB_PREFIX/lib" "$DREAD_WEB_PREFIX/include"
  # The amalgamation is generated natively (it needs tclsh), then compiled for the web.
  (cd "$b" && "$src/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c sqlite3.h > make.log 2>&1) ||
    { echo "Generating SQLite's amalgamation failed; see $b"; exit 1; }
  # The browser copies the whole save folder to IndexedDB after each commit that changed it: a short WAL,
  # checkpointed every 64 pages and cut back to 256 KiB, keeps that copy small.
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=64 \
    -DSQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=262144
  rm -f "$DREAD_WEB_PREFIX/lib/libsqlite3.a"
  emar rcs "$DREAD_WEB_PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$DREAD_WEB_PREFIX/include/"
  touch "$b/.installed"
}

dread_web_deps() {
  DREAD_WEB_T0=$(date +%s)
  dread_install_packages "${DREAD_WEB_PACKAGES[@]}"
  mkdir -p "$DREAD_WEB_CACHE"
  dread_web_env
  [ -f "$DREAD_WEB_CACHE/.deps" ] && return 0
  dread_web_step "source packages"; dread_web_fetch_sources
  dread_web_step "Emscripten with libc++ 15"; dread_web_toolchain
  dread_web_step "SDL2 (its configure runs a few hundred test links: minutes)"
  dread_web_cmake sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  dread_web_step "FreeType, SDL2_ttf, SDL2_image, SDL2_mixer, SQLite"
  dread_web_cmake freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  dread_web_cmake ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  dread_web_cmake image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF
  # SDL2_image 2.6.3's package file asks for libjpeg and libpng even when stb_image reads both.
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$DREAD_WEB_PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  dread_web_cmake mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  dread_web_sqlite
  # RapidXML is headers only: Debian's copy, where the web build looks for headers.
  mkdir -p "$DREAD_WEB_PREFIX/include"; cp -r /usr/include/rapidxml "$DREAD_WEB_PREFIX/include/"
  # The unpacked sources are no longer needed; the downloaded packages stay, so a rebuild needs no network.
  find "$DREAD_WEB_CACHE/src" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
  touch "$DREAD_WEB_CACHE/.deps"
  dread_web_step "done: $DREAD_WEB_PREFIX"
}
