#!/usr/bin/env bash
# Every .h and .cc of src/, tests/, bench/ and fuzz/ opens with a comment of one to three lines
# that says what the file is for.
# Usage: first_comments_test.sh <source root>
set -euo pipefail
cd "$1"

faults=0
while IFS= read -r -d '' file; do
  lines=$(awk '/^\/\// { n++; next } { exit } END { print n + 0 }' "$file")
  if ((lines < 1 || lines > 3)); then
    echo "$file: opens with $lines comment lines, not 1 to 3 that say what it is for"
    faults=$((faults + 1))
  fi
done < <(find src tests bench fuzz \( -name '*.h' -o -name '*.cc' \) -print0 | sort -z)

if ((faults > 0)); then
  echo "$faults files without an opening comment of 1 to 3 lines"
  exit 1
fi
