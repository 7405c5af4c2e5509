#!/usr/bin/env bash
# Builds the Windows .zip from a build folder, unpacks it and checks what it holds: wibo.exe,
# the guide for game masters and the example game, in one folder; the program in it starts.
# Usage: zip_package_test.sh <cmake> <build folder> <command that runs a Windows program...>
set -euo pipefail
cmake="$1"
build="$2"
shift 2
emulator=("$@")
cpack="$(dirname "$cmake")/cpack"
[ -x "$cpack" ] || cpack=cpack
source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "zip_package_test: $*" >&2
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
zips=("$tmp"/package/*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one .zip, found: ${zips[*]}"
mkdir "$tmp/unpacked"
(cd "$tmp/unpacked" && "$cmake" -E tar xf "${zips[0]}") || fail "the .zip cannot be unpacked"
folders=("$tmp"/unpacked/*)
[ ${#folders[@]} -eq 1 ] && [ -d "${folders[0]}" ] || fail "expected one folder in the .zip"
folder="${folders[0]}"

expected="spielleiter.md
wibo.exe"
for file in "$source"/examples/*; do expected+=$'\n'"examples/$(basename "$file")"; done
actual="$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the .zip holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
cmp -s "$folder/spielleiter.md" "$source/docs/spielleiter.md" || fail "the guide differs"
for file in "$source"/examples/*; do
  cmp -s "$folder/examples/$(basename "$file")" "$file" || fail "examples/$(basename "$file") differs"
done
version="$("${emulator[@]}" "$folder/wibo.exe" --version)" || fail "wibo.exe does not start"
grep -q "^wibo [0-9]" <<<"$version" || fail "wibo.exe --version printed: $version"
echo "zip_package_test: $(basename "${zips[0]}") holds wibo.exe, the guide and the example game"
