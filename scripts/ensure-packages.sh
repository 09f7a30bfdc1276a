#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh.

RESTAURANT_PACKAGES=(
  cmake g++ make ninja-build pkg-config
  libsqlite3-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  librecast-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libepoxy-dev libstb-dev
  libgl1-mesa-dri fonts-dejavu-core fonts-noto-color-emoji
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libgoogle-perftools-dev
  xvfb xauth
)
# Only the clang suite (./test.sh --clang) needs these.
RESTAURANT_CLANG_PACKAGES=(clang)

# Installs what is missing of the build's packages and of any named in the arguments.
ensure_packages() {
  local missing=()
  local p
  for p in "${RESTAURANT_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a build folder (first argument) with the further CMake arguments. A new
# folder gets Ninja (it schedules the whole tree at once); one made before keeps its
# generator, which CMake cannot change in place.
configure_tree() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
  fi
  cmake "${generator[@]}" -S . -B "$dir" "$@" >/dev/null
}

# Configures and builds into build/ (Release); extra arguments name targets.
build_tree() {
  local jobs
  jobs=${RESTAURANT_JOBS:-$(nproc 2>/dev/null || echo 2)}
  configure_tree build -DCMAKE_BUILD_TYPE=Release
  if [ "$#" -gt 0 ]; then
    local t
    for t in "$@"; do cmake --build build -j"$jobs" --target "$t"; done
  else
    cmake --build build -j"$jobs"
  fi
}
