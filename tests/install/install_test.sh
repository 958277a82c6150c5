#!/usr/bin/env bash
# The Debian package end to end: built from this build folder, checked by lintian (no error, no
# warning) and appstreamcli, unpacked into a temporary root, its desktop entry validated, and
# the installed launcher started offscreen for two users with temporary homes. Each must get a
# program folder of their own and end cleanly on SIGTERM. Then a second package version with a
# newer shipped table is installed over it: a user's unchanged copy is refreshed, a copy made
# before checksums were recorded is refreshed with the old one kept, an edited copy is kept
# with the new table beside it, and the user is told once; user tables, lists and the setup
# file stay as they were.
#   install_test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; exit 1; }
package=$(ls "$work"/package/quillux_*.deb)
# Read whole before matching: grep -q leaving early would break the pipe under pipefail.
[ "$(dpkg-deb --field "$package" Package)" = quillux ] || { echo "not the quillux package"; exit 1; }

# lintian as root adds its own note about that on standard error; every tag goes to standard
# output, and --fail-on makes any error or warning tag fail.
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>"$work/lintian.err" || {
  echo "lintian on $(basename "$package"):"; cat "$work/lintian.log" "$work/lintian.err"; exit 1; }
if grep -E '^[EW]: ' "$work/lintian.log"; then echo "lintian reports the above"; exit 1; fi

dpkg-deb -x "$package" "$work/root"
root="$work/root/usr"
appstreamcli validate --no-net "$root"/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$work/root"
launches=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
           "$root"/share/metainfo/*.metainfo.xml)
[ -e "$root/share/applications/$launches" ] || { echo "the metainfo launches $launches, not shipped"; exit 1; }
for page in quillux.1.gz quillux-calc.1.gz; do
  gzip -t "$root/share/man/man1/$page"
  # man's formatter reports any error in the page on standard error.
  [ -z "$(zcat "$root/share/man/man1/$page" | LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z 2>&1)" ] ||
    { echo "$page does not format cleanly:"; zcat "$root/share/man/man1/$page" | groff -man -Tutf8 -ww -z; exit 1; }
done
gzip -t "$root/share/doc/quillux/changelog.gz"
grep -q '^License: Apache-2.0' "$root/share/doc/quillux/copyright" ||
  { echo "the copyright file does not give the fixture library's licence"; exit 1; }

for file in bin/quillux bin/quillux-calc lib/quillux/quillux share/applications/quillux.desktop \
            share/icons/hicolor/scalable/apps/quillux.svg share/icons/hicolor/48x48/apps/quillux.png \
            share/man/man1/quillux-calc.1.gz share/man/man1/quillux.1.gz \
            share/doc/quillux/copyright share/doc/quillux/changelog.gz \
            share/quillux/Resources/QLX_Logo.bmp; do
  [ -e "$root/$file" ] || { echo "missing in the package: /usr/$file"; exit 1; }
done
desktop-file-validate "$root/share/applications/quillux.desktop"
answer=$("$root/bin/quillux-calc" basic --formula 1 --a 10 --b 3)
[[ "$answer" == *'"text"'* ]] || { echo "quillux-calc answered: $answer"; exit 1; }

# Starts the installed launcher as a user whose home is $1, waits until the main window runs,
# asks it to end and checks the clean exit. With $2 = note, the program must say once at start
# that the fixture library was updated (the message is answered through the test commands on
# its standard input); without it, it must not.
run_as_user() {
  local home="$1" expect="${2:-}"
  mkdir -p "$home"
  local trace="$work/trace.$$.$RANDOM"
  local input="$trace.in"
  : >"$trace"
  mkfifo "$input"
  exec 3<>"$input"
  env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen QUILLUX_TEST_TRACE=on \
      TMPDIR="$home" ASAN_OPTIONS=detect_leaks=0 "$root/bin/quillux" <"$input" 2>"$trace" &
  local pid=$!
  local waited=0 told=0
  until grep -q "quillux: running" "$trace"; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "the installed program ended early:"; cat "$trace"; exit 1; fi
    if [ $told -eq 0 ] && grep -q "quillux: message: Fixture Library Update" "$trace"; then
      echo "answer Ok" >&3
      told=1
    fi
    sleep 0.2
    waited=$((waited + 1))
    [ $waited -lt 600 ] || { echo "the installed program never came up"; cat "$trace"; kill -9 "$pid"; exit 1; }
  done
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  exec 3>&-
  [ $status -eq 0 ] || { echo "the installed program ended with status $status"; cat "$trace"; exit 1; }
  local messages
  messages=$(grep -c "quillux: message:" "$trace" || true)
  if [ "$expect" = note ]; then
    [ $told -eq 1 ] && [ "$messages" -eq 1 ] ||
      { echo "$home: expected the library update message once:"; cat "$trace"; exit 1; }
  else
    [ "$messages" -eq 0 ] || { echo "$home: unexpected message:"; cat "$trace"; exit 1; }
  fi
  local folder="$home/.local/share/quillux"
  [ -s "$folder/Data/QxSetup.Qlx" ] || { echo "no setup file in $folder/Data"; exit 1; }
  [ -L "$folder/Resources" ] || { echo "$folder/Resources is not a link to the installed pictures"; exit 1; }
  [ -e "$folder/Resources/QLX_Logo.bmp" ] || { echo "$folder/Resources does not reach the pictures"; exit 1; }
  [ ! -e "$folder/Data/LibraryUpdate.txt" ] || { echo "the library update note was left behind"; exit 1; }
}

run_as_user "$work/home-a"
run_as_user "$work/home-b"
[ -d "$work/home-b/.local/share/quillux/Data" ] || { echo "the second user got no folder"; exit 1; }
run_as_user "$work/home-a"
for table in "$root"/share/quillux/Data/*; do
  cmp -s "$table" "$work/home-a/.local/share/quillux/Data/$(basename "$table")" ||
    { echo "the shipped table $(basename "$table") was not copied"; exit 1; }
done
echo "package $(basename "$package"): lintian and appstream clean, installed, started for two users, ended cleanly"

# Library updates. Three users of version 1: "same" never changed the shipped manufacturer
# table, "edited" changed it (as "Save Default Data" does), "older" has copies made before
# the launcher recorded checksums. Each also has a list file; the user tables and the setup
# file are the program's own from the runs above.
manufacturers="$root/share/quillux/Data/DataManufacturer.dbd"
[ -e "$manufacturers" ] || { echo "no shipped manufacturer table (is qlcplus-data installed?)"; exit 1; }
cp "$manufacturers" "$work/manufacturers-1"
data() { echo "$work/home-$1/.local/share/quillux/Data"; }
for user in same edited older; do
  run_as_user "$work/home-$user"
  printf '"Trussing","Weight","Qty",\r\n"Box truss 3m","18","4",\r\n' >"$(data "$user")/Tour.QXW"
done
printf '"My Own Maker","-",,,,,\r\n' >>"$(data edited)/DataManufacturer.dbd"
cp "$(data edited)/DataManufacturer.dbd" "$work/manufacturers-edited"
rm "$work/home-older/.local/share/quillux/shipped-tables.sha256"
for user in same edited older; do
  (cd "$(data "$user")" && sha256sum DataFixtureUser.dbu DataManufacturerUser.dbu DataRoadCase.dbu \
     QxSetup.Qlx Tour.QXW >"$work/kept-$user.sha256")
done

# Version 2: the same package with one more shipped manufacturer, installed over version 1.
dpkg-deb -R "$package" "$work/v2"
printf '"Zeta Stage Lights","-",,,,,\r\n' >>"$work/v2/usr/share/quillux/Data/DataManufacturer.dbd"
sed -i 's/^Version: .*/Version: 1.0.1/' "$work/v2/DEBIAN/control"
(cd "$work/v2" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$work/v2" "$work/quillux_1.0.1_amd64.deb" >/dev/null
rm -rf "$work/root"
dpkg-deb -x "$work/quillux_1.0.1_amd64.deb" "$work/root"
cp "$manufacturers" "$work/manufacturers-2"

run_as_user "$work/home-same"
run_as_user "$work/home-edited" note
run_as_user "$work/home-older" note
cmp -s "$work/manufacturers-2" "$(data same)/DataManufacturer.dbd" ||
  { echo "an unchanged copy was not refreshed"; exit 1; }
cmp -s "$work/manufacturers-edited" "$(data edited)/DataManufacturer.dbd" ||
  { echo "an edited copy was not kept"; exit 1; }
cmp -s "$work/manufacturers-2" "$(data edited)/DataManufacturer.dbd.new" ||
  { echo "the new shipped table was not put beside the edited copy"; exit 1; }
cmp -s "$work/manufacturers-2" "$(data older)/DataManufacturer.dbd" ||
  { echo "a copy made before checksums were recorded was not refreshed"; exit 1; }
cmp -s "$work/manufacturers-1" "$(data older)/DataManufacturer.dbd.old" ||
  { echo "the older copy was not kept beside the refreshed one"; exit 1; }
[ ! -e "$(data same)/DataManufacturer.dbd.new" ] && [ ! -e "$(data same)/DataManufacturer.dbd.old" ] ||
  { echo "an unchanged copy got a second file beside it"; exit 1; }
for user in same edited older; do
  (cd "$(data "$user")" && sha256sum --quiet -c "$work/kept-$user.sha256") ||
    { echo "$user: the user tables, a list or the setup file changed"; exit 1; }
  # Told once: the next start says nothing and changes nothing.
  run_as_user "$work/home-$user"
done
cmp -s "$work/manufacturers-edited" "$(data edited)/DataManufacturer.dbd" ||
  { echo "the edited copy changed at a later start"; exit 1; }
echo "library update from 1.0.0 to 1.0.1: unchanged copy refreshed, older copy refreshed and kept, edited copy kept with the new table beside it"
