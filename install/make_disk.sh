#!/bin/sh
# Makes the installation disk from the built programs: the nine files of
# the installer's list in <disk>, and their installed forms (before
# compression) in <disk>_files. The programs are given the installed names
# of their libraries and look for them beside themselves ($ORIGIN).
#   make_disk.sh <disk> <zvr7100> <devlink> <qvtamsg> <platform> <install> <data folder> [<ringpick>]
set -eu
disk=$1 zvr=$2 devlink=$3 qvtamsg=$4 platform=$5 installer=$6 data=$7 ringpick=${8:-}
files=${disk}_files
rm -rf "$disk" "$files"
mkdir -p "$disk" "$files"

cp "$zvr" "$files/zvr7100.exe"
cp "$devlink" "$files/devlink.dll"
cp "$qvtamsg" "$files/qvtamsg.dll"
cp "$platform" "$files/zvrrun.dll"
cp "$installer" "$files/install.exe"
cp "$data/zvr.ini" "$data/readme.txt" "$data/zvr.hlp" "$files/"
if [ -n "$ringpick" ]; then
  cp "$ringpick" "$files/ringpick.exe"
else
  printf '#!/bin/sh\necho "ringpick is not part of this build" >&2\nexit 1\n' > "$files/ringpick.exe"
fi

# Installed library names, found beside the program.
rename_needed() {
  file=$1
  patchelf --replace-needed libdevlink.so devlink.dll --replace-needed libqvtamsg.so qvtamsg.dll \
           --replace-needed libzvrplatform.so zvrrun.dll --set-rpath '$ORIGIN' "$file"
}
# No debugging sections on the disk.
for f in zvr7100.exe devlink.dll qvtamsg.dll zvrrun.dll install.exe; do strip --strip-debug "$files/$f"; rename_needed "$files/$f"; done
if [ -n "$ringpick" ]; then rename_needed "$files/ringpick.exe"; fi
patchelf --set-soname devlink.dll "$files/devlink.dll"
patchelf --set-soname qvtamsg.dll "$files/qvtamsg.dll"
patchelf --set-soname zvrrun.dll "$files/zvrrun.dll"

# Compressed: the program, the two libraries and the help file
# (zvr7100.exe -> zvr7100.ex_).
for f in zvr7100.exe devlink.dll qvtamsg.dll zvr.hlp; do
  cp "$files/$f" "$disk/$f"
  mscompress "$disk/$f"
  rm "$disk/$f"
  mv "$disk/${f}_" "$disk/$(echo "$f" | sed 's/.$/_/')"
done
for f in zvrrun.dll zvr.ini readme.txt install.exe ringpick.exe; do cp "$files/$f" "$disk/$f"; done
