#!/usr/bin/env bash
# scripts/wibo with an up-to-date build starts the program without the package manager or cmake,
# also when it is started through a link on the PATH; with a source file newer than the program
# it checks the build's packages and builds. It runs on a copy of the script beside a copy of
# the built program, with stubs of the package tools and of cmake first on the PATH that record
# every call.
# Usage: wibo_start_test.sh <source root> <built wibo>
set -euo pipefail
source_root="$1"
built="$2"
if [ ! -x "$built" ] || ! command -v find >/dev/null || ! command -v readlink >/dev/null; then
  echo "wibo_start_test: no built program or no find/readlink, skipped" >&2
  exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "wibo_start_test: $*" >&2
  [ -s "$tmp/calls" ] && { echo "calls:" >&2; cat "$tmp/calls" >&2; }
  exit 1
}

# The checkout: the scripts, one source file, the top CMakeLists.txt and an older src/CMakeLists.txt.
root="$tmp/wibo"
mkdir -p "$root/scripts" "$root/src/app" "$root/build/release" "$tmp/stubs" "$tmp/bin"
cp "$source_root/scripts/wibo" "$source_root/scripts/install-deps" "$root/scripts/"
touch "$root/CMakeLists.txt" "$root/src/CMakeLists.txt" "$root/src/app/main.cc"
touch -d '1 hour ago' "$root/CMakeLists.txt" "$root/src/CMakeLists.txt" "$root/src/app/main.cc"
cp "$built" "$root/build/release/wibo"
ln -s "$root/scripts/wibo" "$tmp/bin/wibo"

for tool in apt-get apt-cache dpkg dpkg-query sudo cmake; do
  cat >"$tmp/stubs/$tool" <<STUB
#!/bin/sh
echo "$tool \$*" >>"$tmp/calls"
# Every package counts as installed.
[ "$tool" = dpkg-query ] && printf 'install ok installed'
exit 0
STUB
  chmod +x "$tmp/stubs/$tool"
done
run() { PATH="$tmp/stubs:$PATH" "$@" --version >"$tmp/out" 2>&1 || fail "$* --version: $(cat "$tmp/out")"; }

# Up to date: by its path and through a link, the program's version and no call at all.
for start in "$root/scripts/wibo" "$tmp/bin/wibo"; do
  : >"$tmp/calls"
  run "$start"
  grep -q '4\.' "$tmp/out" || fail "$start --version shows no version: $(cat "$tmp/out")"
  [ ! -s "$tmp/calls" ] || fail "$start called tools with an up-to-date build"
  grep -q 'gebaut' "$tmp/out" && fail "$start announced a build with an up-to-date build"
done

# A source file newer than the program: the build's packages are checked, no test library among
# them, and cmake configures without tests and benchmark and builds.
touch "$root/src/app/main.cc"
touch -d '1 minute ago' "$root/build/release/wibo"
: >"$tmp/calls"
run "$tmp/bin/wibo"
grep -q '^dpkg-query .* g++$' "$tmp/calls" || fail "no check of the build's packages"
grep -qE '^dpkg-query .*(gtest|gmock|benchmark)' "$tmp/calls" && fail "test libraries checked"
grep -q '^apt-get' "$tmp/calls" && fail "apt-get called with every package installed"
grep -q '^cmake .*-DWIBO_BUILD_TESTS=OFF -DWIBO_BUILD_BENCH=OFF' "$tmp/calls" ||
  fail "no configure without tests and benchmark"
grep -q '^cmake --build .* --target wibo' "$tmp/calls" || fail "no build"

# The build leaves the program up to date: the next start calls nothing.
: >"$tmp/calls"
run "$tmp/bin/wibo"
[ ! -s "$tmp/calls" ] || fail "a start after the build called tools"
echo "wibo_start_test: passed"
