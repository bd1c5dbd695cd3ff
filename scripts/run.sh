#!/usr/bin/env bash
# Sets up, builds and starts ZVR7100 connected to the substitute processor
# zvrsim on a pseudo-terminal; zvrsim ends when ZVR7100 does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" -j "$(nproc)"

prefix=${ZVR_PREFIX:-$HOME/.zvr}
mkdir -p "$prefix/drive_c/ZVR"  # the installation directory the program starts in
# The port and the processor's serial number the settings file gives (its
# third and eighth lines), else COM1 and 12345, so that a first connect works.
ini="$prefix/drive_c/ZVR/zvr.ini"
port=COM1
serial=12345
if [[ -f $ini ]]; then
  [[ $(sed -n 3p "$ini") =~ (COM[1-4]) ]] && port=${BASH_REMATCH[1]}
  [[ $(sed -n 8p "$ini") =~ ([0-9]{5}) ]] && serial=${BASH_REMATCH[1]}
fi

link="$prefix/zvrsim.pty"
"$top/build/bin/zvrsim" --serial "$serial" --link "$link" >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e $link ]] && break; sleep 0.1; done

export "ZVR_${port}=$link"
"$top/build/bin/zvr7100" "$@"
