#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds
# everything into build/. Safe to run again: it only does what is not done.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libsimdjson-dev libpugixml-dev zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-liberation2 fonts-comfortaa
  librsvg2-bin sox libsox-fmt-all
  python3  # the content tools and their tests (tools/content)
  xdg-utils
  default-jdk-headless
  clang libclang-rt-dev llvm  # the sanitizer run and the fuzzers (scripts/test-sanitized.sh)
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The sanitizer build has its own folder and asks for the packages only.
[ "${1:-}" = "--packages-only" ] && exit 0

BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
cmake --build build --parallel "$(nproc)"
