#!/usr/bin/env bash
# The same keys give the same files, byte for byte, on this machine and on Windows: the example
# game is played by the program built for this machine and by wibo.exe under wine, with the keys
# piped in and the dice fixed, and every file and the screen output of both are compared.
# Usage: same_files_test.sh <wibo> <wibo.exe> <source root> <command that runs a Windows program...>
# Exits 77 (skipped) when the Windows program cannot be run here.
set -euo pipefail
host="$(realpath "$1")"
windows="$(realpath "$2")"
source="$(realpath "$3")"
shift 3
emulator=("$@")
[ ${#emulator[@]} -gt 0 ] || emulator=(wine)
command -v "${emulator[0]}" >/dev/null || { echo "same_files_test: no ${emulator[0]}" >&2; exit 77; }
[ -x "$host" ] || { echo "same_files_test: $host is missing" >&2; exit 1; }
[ -f "$windows" ] || { echo "same_files_test: $windows is missing" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/linux" "$tmp/windows"
faults=0

fail() {
  echo "same_files_test: $*" >&2
  faults=$((faults + 1))
}

# run <label> <keys> [arguments...]: one run in each folder; both must end with the same exit
# code and the same screen output.
run() {
  local label="$1" keys="$2"
  shift 2
  local linuxCode=0 windowsCode=0
  (cd "$tmp/linux" && printf '%b' "$keys" | LANG=C.UTF-8 LC_ALL=C.UTF-8 WIBO_TEST_SEED=4711 \
    "$host" "$@" >"$tmp/screen.linux" 2>&1) || linuxCode=$?
  (cd "$tmp/windows" && printf '%b' "$keys" | WIBO_TEST_SEED=4711 \
    "${emulator[@]}" "$windows" "$@" >"$tmp/screen.windows" 2>&1) || windowsCode=$?
  [ "$linuxCode" -eq 0 ] || fail "$label: exit code $linuxCode on this machine"
  [ "$windowsCode" -eq 0 ] || fail "$label: exit code $windowsCode under wine"
  cmp -s "$tmp/screen.linux" "$tmp/screen.windows" ||
    { fail "$label: the screens differ"; diff <(cat -A "$tmp/screen.linux") \
      <(cat -A "$tmp/screen.windows") | head -20 >&2 || true; }
}

# same <label> <name on this machine> <name on Windows>
same() {
  local label="$1" linux="$tmp/linux/$2" windows="$tmp/windows/$3"
  [ -f "$linux" ] || { fail "$label: $2 is missing on this machine"; return; }
  [ -f "$windows" ] || { fail "$label: $3 is missing under wine"; return; }
  cmp "$linux" "$windows" >&2 || fail "$label: $2 differs"
  ! grep -q $'\r\r' "$windows" || fail "$label: $3 holds CR CR LF"
}

# Every file of both folders (the archive of reports included), after each step, stays the same
# in name and contents.
same_folders() {
  local label="$1" name
  diff <(cd "$tmp/linux" && find . | sort) <(cd "$tmp/windows" && find . | sort) >&2 ||
    fail "$label: the folders differ"
  for name in $(cd "$tmp/linux" && find . -type f | sort); do
    [ "$name" = ./Beispiel.LCK ] || same "$label" "$name" "$name"
  done
}

cp "$source"/examples/Beispiel.SPI "$source"/examples/Beispiel.TUR "$tmp/linux/"
cp "$source"/examples/Beispiel.SPI "$source"/examples/Beispiel.TUR "$tmp/windows/"

# The run of the README: a move from every player but Eva Brandt (saving move) and Frank Adler
# (excluded), one swap by Anna Falk.
tournament='Beispiel\n15.06.2025\nJ0\nJJ1\n63\n70\nJJ0\nJJ0\nJJ0\nJNJNJJ0\nJN\n\nSommercup\n\n'
run "first run" "$tournament"
same_folders "first run"
# The previous generation comes back, and the same run then replaces every file once more.
run "undo" 'J' --undo Beispiel
same_folders "undo"
run "second run" "$tournament"
same_folders "second run"

# A new game whose name has an umlaut: Windows names its files in UTF-16, this machine under its
# UTF-8 locale in UTF-8; both show as the same name.
rm -rf "$tmp"/linux/* "$tmp"/windows/*
run "new game" 'JHerr Müller\nErstes Turnier\n\n' 'Übung'
for extension in SPI TUR AUS; do
  same "new game" "Übung.$extension" "Übung.$extension"
done

[ "$faults" -eq 0 ] || exit 1
echo "same_files_test: the same files on this machine and under wine"
