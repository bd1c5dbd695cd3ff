#!/usr/bin/env bash
# Builds the installation disk (build/disk) and runs the installer from it,
# as a person runs it from a floppy: the disk folder is drive A: of the
# prefix (ZVR_PREFIX, default ~/.zvr), so the installer starts in A:\.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j4 --target installation_disk
prefix=${ZVR_PREFIX:-$HOME/.zvr}
disk=$(pwd)/build/disk
mkdir -p "$prefix"
touch "$prefix/drives"
{ grep -v '^A=' "$prefix/drives" || true; echo "A=$disk"; } > "$prefix/drives.new"
mv "$prefix/drives.new" "$prefix/drives"
cd "$disk"
exec ./install.exe
