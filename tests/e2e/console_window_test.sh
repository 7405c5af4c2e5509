#!/usr/bin/env bash
# wibo.exe in a console window: under wine on a pseudo-terminal, the keys are typed into its
# console. The run of the README gives the same files as the program built for this machine
# reading the same keys from a pipe; Ctrl-C ends a run unsaved with STATUS_CONTROL_C_EXIT, and
# after the save with 0.
# Usage: console_window_test.sh <wibo> <wibo.exe> <source root> <command that runs a Windows program...>
# Exits 77 (skipped) without util-linux script.
set -euo pipefail
host="$(realpath "$1")"
windows="$(realpath "$2")"
source="$(realpath "$3")"
shift 3
emulator=("$@")
[ ${#emulator[@]} -gt 0 ] || emulator=(wine)
command -v script >/dev/null || { echo "console_window_test: script is missing" >&2; exit 77; }

tmp="$(mktemp -d)"
trap 'exec 3>&- 2>/dev/null; rm -rf "$tmp"' EXIT
faults=0
fail() {
  echo "console_window_test: $*" >&2
  faults=$((faults + 1))
}

fresh() {
  rm -rf "$tmp/$1"
  mkdir "$tmp/$1"
  cp "$source"/examples/Beispiel.SPI "$source"/examples/Beispiel.TUR "$tmp/$1/"
}

# Waits until the screen log `$1` shows the text `$2`.
wait_for() {
  local i
  for i in $(seq 1 600); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "\"$2\" never showed"
  return 1
}

# start <folder>: wibo.exe on a terminal of its own in the folder; what is written to fd 3 is
# typed into its console, its screen goes to <folder>.screen.
start() {
  rm -f "$tmp/keys"
  mkfifo "$tmp/keys"
  # script runs the command through $SHELL, which must replace itself with it: a shell left
  # waiting would be killed by the Ctrl-C itself, whatever the program does with it.
  (cd "$tmp/$1" && WIBO_TEST_SEED=4711 SHELL=/bin/sh timeout 120 script -qfec \
    "exec $(printf '%q ' "${emulator[@]}" "$windows")" /dev/null <"$tmp/keys" \
    >"$tmp/$1.screen" 2>&1) &
  program=$!
  exec 3>"$tmp/keys"
  # Keys typed before the program has its console would reach the terminal's line discipline.
  wait_for "$tmp/$1.screen" "Partiename:"
}

# finish <label> <expected exit code>
finish() {
  local code=0
  exec 3>&-
  wait "$program" || code=$?
  [ "$code" -eq "$2" ] || fail "$1: exit code $code instead of $2"
}

same_files() {
  local label="$1" folder="$2" name
  for name in Beispiel.SPI Beispiel.TUR Beispiel.AUS Beispiel.HTM; do
    cmp "$tmp/linux/$name" "$tmp/$folder/$name" >&2 || fail "$label: $name differs"
  done
}

# The README's run: the keys as typed, Return as CR.
keys='15.06.2025\rJ0\rJJ1\r63\r70\rJJ0\rJJ0\rJJ0\rJNJNJJ0\rJN\r\rSommercup\r'

fresh linux
(cd "$tmp/linux" && printf '%b' "Beispiel\n${keys}\n" | LANG=C.UTF-8 WIBO_TEST_SEED=4711 "$host" \
  >"$tmp/linux.screen" 2>&1) || fail "the run on this machine failed"

fresh typed
start typed
printf '%b' "Beispiel\r$keys\r" >&3
finish "typed run" 0
same_files "typed run" typed

# Ctrl-C at the question for the deadline: nothing is saved. Wine passes on the low byte of
# STATUS_CONTROL_C_EXIT (0xC000013A).
fresh interrupted
start interrupted
printf 'Beispiel\r15.06' >&3
wait_for "$tmp/interrupted.screen" "ZAT sein ?"
printf '\003' >&3
finish "Ctrl-C before the save" $((0xC000013A & 0xFF))
cmp -s "$tmp/interrupted/Beispiel.SPI" "$source/examples/Beispiel.SPI" &&
  cmp -s "$tmp/interrupted/Beispiel.TUR" "$source/examples/Beispiel.TUR" ||
  fail "Ctrl-C before the save changed the state files"
[ ! -e "$tmp/interrupted/Beispiel.AUS" ] || fail "Ctrl-C before the save left a report"

# Ctrl-C at the last prompt, after the save: a complete run.
fresh saved
start saved
printf '%b' "Beispiel\r$keys" >&3
wait_for "$tmp/saved.screen" "Die Turnier-Daten werden abgespeichert"
wait_for "$tmp/saved.screen" "weiter mit <Return>"
printf '\003' >&3
finish "Ctrl-C after the save" 0
same_files "Ctrl-C after the save" saved

[ "$faults" -eq 0 ] || exit 1
echo "console_window_test: typed keys, Ctrl-C before and after the save"
