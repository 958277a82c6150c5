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
# One line per shipped table, "checksum  name" as sha256sum writes it: the table as the
# launcher copied it (or last offered it beside an edited copy). Kept outside Data/ so the
# program never sees it.
record="$folder/shipped-tables.sha256"
# Read by the program at its next start, shown once and removed.
note="$folder/Data/LibraryUpdate.txt"

mkdir -p "$folder/Data"
[ -e "$record" ] || : >"$record" || true

recorded() { # name -> checksum recorded for it, empty when none
  awk -v name="$1" '$2 == name { sum = $1 } END { print sum }' "$record" 2>/dev/null
}
record_sum() { # name checksum
  awk -v name="$1" '$2 != name' "$record" >"$record.tmp" &&
    printf '%s  %s\n' "$2" "$1" >>"$record.tmp" && mv -f "$record.tmp" "$record"
}
sum_of() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }
# Copies through a temporary file, so a full disk or an interrupted start never leaves half
# a table in place of the user's copy.
put() { # source target
  cp "$1" "$2.tmp" 2>/dev/null && mv -f "$2.tmp" "$2" || { rm -f "$2.tmp"; return 1; }
}

# The shipped tables reach each user's folder: a missing copy is made; a copy that is still
# what a package shipped is refreshed; a copy the user changed ("Save Default Data") is kept
# and the shipped table put beside it as NAME.new, said once. Only the shipped tables are
# handled here: the user tables, the lists and the setup file are never touched. A table that
# cannot be read or written is left as it is (and its checksum unrecorded): the program starts
# all the same.
refresh_tables() {
  for table in "$shared"/Data/*; do
    [ -f "$table" ] || continue
    name=$(basename "$table")
    copy="$folder/Data/$name"
    shipped=$(sum_of "$table")
    [ -n "$shipped" ] || continue
    if [ ! -e "$copy" ]; then
      put "$table" "$copy" && record_sum "$name" "$shipped"
      continue
    fi
    [ -f "$copy" ] || continue
    was=$(recorded "$name")
    [ "$was" != "$shipped" ] || continue
    mine=$(sum_of "$copy")
    [ -n "$mine" ] || continue
    if [ "$mine" = "$shipped" ]; then
      record_sum "$name" "$shipped"
    elif [ -z "$was" ]; then
      # A copy made before checksums were recorded. The shipped tables are written only when
      # "Save Default Data" is checked, which earlier versions did not record either, so the
      # copy is refreshed and the one it had is kept beside it, in case it was the user's.
      put "$copy" "$copy.old" && put "$table" "$copy" && record_sum "$name" "$shipped" &&
        printf '%s\n' "The fixture library was updated: Data/$name is the new shipped table; your previous copy is kept as Data/$name.old." >>"$note"
    elif [ "$mine" = "$was" ]; then
      put "$table" "$copy" && record_sum "$name" "$shipped"
    else
      put "$table" "$copy.new" && record_sum "$name" "$shipped" &&
        printf '%s\n' "Your edited Data/$name was kept. The updated shipped table is beside it as Data/$name.new." >>"$note"
    fi
  done
}
refresh_tables || true

# A link left by an install elsewhere is pointed at this one; a real folder the user made is
# left alone.
if [ -L "$folder/Resources" ] || [ ! -e "$folder/Resources" ]; then
  ln -sfn "$shared/Resources" "$folder/Resources"
fi

cd "$folder"
exec "$prefix/lib/quillux/quillux" "$@"
