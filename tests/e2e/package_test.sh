#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it and checks what it installs: the
# program starts from /usr/bin and the manual page lies in man6.
# Usage: package_test.sh <cmake> <build folder>
set -euo pipefail
cmake="$1"
build="$2"
cpack="$(dirname "$cmake")/cpack"
[ -x "$cpack" ] || cpack=cpack
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "package_test: $*" >&2
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$tmp"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"

dpkg-deb --field "$deb" Package | grep -qx wibo || fail "package name is not wibo"
dpkg-deb --field "$deb" Maintainer | grep -q . || fail "no maintainer"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || fail "no dependency on libc6"
dpkg-deb -x "$deb" "$tmp/root"

program="$tmp/root/usr/bin/wibo"
manual="$tmp/root/usr/share/man/man6/wibo.6"
[ -x "$program" ] || fail "no program at usr/bin/wibo"
[ -f "$manual" ] || fail "no manual page at usr/share/man/man6/wibo.6"
grep -q '^\.TH WIBO 6' "$manual" || fail "usr/share/man/man6/wibo.6 is not the manual page"

# A game that does not exist, and no to creating it: an orderly end that writes nothing.
mkdir "$tmp/game"
status=0
(cd "$tmp/game" && printf 'Paket\nn' | timeout 20 "$program" >"$tmp/out.txt" 2>&1) || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/out.txt" >&2; fail "the program ended with exit code $status"; }
grep -q 'WIBO/PC' "$tmp/out.txt" || { cat "$tmp/out.txt" >&2; fail "no banner"; }
grep -q 'Beide Partie-Dateien wurden nicht gefunden' "$tmp/out.txt" ||
  { cat "$tmp/out.txt" >&2; fail "the game name was not taken"; }
[ -z "$(ls -A "$tmp/game")" ] || fail "the refusal left files: $(ls -A "$tmp/game")"
echo "package_test: $(basename "$deb") is fine"
