#!/usr/bin/env bash
# The Debian package end to end: built from this build folder, unpacked into a temporary root,
# its desktop entry validated, and the installed launcher started offscreen for two users with
# temporary homes. Each must get a program folder of their own and end cleanly on SIGTERM.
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
dpkg-deb -x "$package" "$work/root"
root="$work/root/usr"

for file in bin/quillux bin/quillux-calc lib/quillux/quillux share/applications/quillux.desktop \
            share/icons/hicolor/scalable/apps/quillux.svg share/icons/hicolor/48x48/apps/quillux.png \
            share/man/man1/quillux-calc.1 share/quillux/Resources/QLX_Logo.bmp; do
  [ -e "$root/$file" ] || { echo "missing in the package: /usr/$file"; exit 1; }
done
desktop-file-validate "$root/share/applications/quillux.desktop"
answer=$("$root/bin/quillux-calc" basic --formula 1 --a 10 --b 3)
[[ "$answer" == *'"text"'* ]] || { echo "quillux-calc answered: $answer"; exit 1; }

# Starts the installed launcher as a user whose home is $1, waits until the main window runs,
# asks it to end and checks the clean exit.
run_as_user() {
  local home="$1"
  mkdir -p "$home"
  local trace="$work/trace.$$.$RANDOM"
  env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen QUILLUX_TEST_TRACE=on \
      TMPDIR="$home" ASAN_OPTIONS=detect_leaks=0 "$root/bin/quillux" 2>"$trace" &
  local pid=$!
  local waited=0
  until grep -q "quillux: running" "$trace"; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "the installed program ended early:"; cat "$trace"; exit 1; fi
    sleep 0.2
    waited=$((waited + 1))
    [ $waited -lt 600 ] || { echo "the installed program never came up"; cat "$trace"; kill -9 "$pid"; exit 1; }
  done
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ $status -eq 0 ] || { echo "the installed program ended with status $status"; cat "$trace"; exit 1; }
  local folder="$home/.local/share/quillux"
  [ -s "$folder/Data/QxSetup.Qlx" ] || { echo "no setup file in $folder/Data"; exit 1; }
  [ -L "$folder/Resources" ] || { echo "$folder/Resources is not a link to the installed pictures"; exit 1; }
  [ -e "$folder/Resources/QLX_Logo.bmp" ] || { echo "$folder/Resources does not reach the pictures"; exit 1; }
  if [ -e "$root/share/quillux/Data/DataFixture.dbd" ]; then
    cmp -s "$root/share/quillux/Data/DataFixture.dbd" "$folder/Data/DataFixture.dbd" ||
      { echo "the shipped fixture table was not copied"; exit 1; }
  fi
}

run_as_user "$work/home-a"
run_as_user "$work/home-b"
[ -d "$work/home-b/.local/share/quillux/Data" ] || { echo "the second user got no folder"; exit 1; }
run_as_user "$work/home-a"
echo "package $(basename "$package"): installed, started for two users, ended cleanly"
