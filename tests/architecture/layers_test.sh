#!/usr/bin/env bash
# The folders under src/ include each other in one direction only. Each folder may include
# itself and the folders listed for it; anything else is a layering fault.
# Usage: layers_test.sh <source root>
set -euo pipefail
src="$1/src"

allowed() {
  case "$1" in
    base) echo "base" ;;
    console) echo "base console" ;;
    state) echo "base state" ;;
    engine) echo "base state engine" ;;
    ranking) echo "base state engine ranking" ;;
    evaluation) echo "base state engine ranking evaluation" ;;
    report) echo "base state engine ranking report" ;;
    mail) echo "base state engine mail" ;;
    app) echo "base console state engine ranking evaluation report mail app" ;;
    *) echo "" ;;
  esac
}

# Headers that declare the Console: state/ and engine/ compute, read and write, and never talk
# to the game master.
console_headers='"base/console.h"|"base/console_dialogs.h"'

faults=0
for dir in "$src"/*/; do
  layer="$(basename "$dir")"
  permitted="$(allowed "$layer")"
  if [[ -z "$permitted" ]]; then
    echo "src/$layer: a folder without a place in the layer order"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r hit; do
    file="${hit%%:*}"
    target="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$hit")"
    if [[ " $permitted " != *" $target "* ]]; then
      echo "${file#"$1"/}: includes $target/, which lies above $layer/"
      faults=$((faults + 1))
    fi
  done < <(grep -HE '^#include "[^/"]+/' "$dir"*.h "$dir"*.cc 2>/dev/null || true)
  if [[ "$layer" == state || "$layer" == engine ]]; then
    while IFS= read -r hit; do
      echo "${hit#"$1"/}: $layer/ never talks to the game master"
      faults=$((faults + 1))
    done < <(grep -HE "^#include ($console_headers)" "$dir"*.h "$dir"*.cc 2>/dev/null || true)
  fi
done

if ((faults > 0)); then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers ok"
