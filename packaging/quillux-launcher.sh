#!/bin/sh
# The installed "quillux" command. Quillux keeps everything in its program folder (the current
# folder), so each user gets one of their own under the XDG data home: Data/ starts as a copy
# of the shipped tables, Resources/ links to the installed pictures. Then the program starts
# there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(dirname "$here")
shared="$prefix/share/quillux"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/quillux"

mkdir -p "$folder/Data"
# Only what is missing: the user's tables and settings are never written over.
for table in "$shared"/Data/*; do
  [ -e "$table" ] || continue
  [ -e "$folder/Data/$(basename "$table")" ] || cp "$table" "$folder/Data/"
done
# A link left by an install elsewhere is pointed at this one; a real folder the user made is
# left alone.
if [ -L "$folder/Resources" ] || [ ! -e "$folder/Resources" ]; then
  ln -sfn "$shared/Resources" "$folder/Resources"
fi

cd "$folder"
exec "$prefix/lib/quillux/quillux" "$@"
