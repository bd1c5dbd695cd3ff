#!/usr/bin/env bash
# Installs what the build and the tests need from the distribution's packages.
# With --fuzz also clang and its libFuzzer and sanitizer runtimes (Debian 12:
# libclang-rt-14-dev holds libFuzzer; libfuzzer-14-dev is not needed), for
# scripts/fuzz.sh. Does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fontconfig
  libsodium-dev
  libmspack-dev mscompress patchelf
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
