#!/usr/bin/env bash
# Sets up, builds and starts ZVR7100 connected to the substitute processor
# zvrsim on a pseudo-terminal; zvrsim ends when ZVR7100 does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" >/dev/null
# Only what this command runs, so that the first start is quick.
cmake --build "$top/build" -j "$(nproc)" --target zvr7100 zvrsim zvrpasswd

prefix=${ZVR_PREFIX:-$HOME/.zvr}
mkdir -p "$prefix/drive_c/ZVR"  # the installation directory the program starts in
# The processor's serial number is the settings file's (its eighth line)
# when that is one the connect dialog takes, else 12345; every COM port leads
# to the substitute processor, so whichever port the dialog shows works.
ini="$prefix/drive_c/ZVR/zvr.ini"
serial=12345
if [[ -f $ini ]] && [[ $(sed -n 8p "$ini") =~ ^([1-9][0-9]{4}) ]]; then
  serial=${BASH_REMATCH[1]}
fi

link="$prefix/zvrsim.pty"
# ZVRSIM_OPTIONS adds zvrsim options (zvrsim --help), e.g. --firmware-after=298.
# shellcheck disable=SC2086
"$top/build/bin/zvrsim" --serial "$serial" --link "$link" ${ZVRSIM_OPTIONS:-} >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e $link ]] && break; sleep 0.1; done

for port in COM1 COM2 COM3 COM4; do export "ZVR_${port}=$link"; done
echo "zvrsim answers on every COM port; its serial number is $serial (Config > Connect)."
"$top/build/bin/zvr7100" "$@"
