#!/usr/bin/env bash
# A UTF-8 literal, or UTF-8 text from the edges, that reaches the console or a CP437 file
# unconverted does not compile.
# Usage: unconverted_text_test.sh <c++ compiler> <source root>
set -euo pipefail
compiler="$1"
root="$2"
source="$root/tests/base/unconverted_text.cc"
compile() { "$compiler" -std=c++20 -fsyntax-only -I"$root/src" "$@" "$source" 2>&1; }

compile -Werror >/dev/null || { echo "the texts without a fault do not compile"; exit 1; }
faults=0
for fault in UNCONVERTED_LITERAL CHARACTER_CP437_LACKS UNCONVERTED_FILE_LINE UNCONVERTED_LABEL \
  UNCONVERTED_UTF8 UNCONVERTED_UTF8_LINE UTF8_AS_CP437_STRING UNCONVERTED_ARGUMENT \
  ARGUMENT_AS_CP437_STRING; do
  if compile "-DWIBO_FAULT_$fault" >/dev/null; then
    echo "WIBO_FAULT_$fault compiles"
    faults=$((faults + 1))
  fi
done
((faults == 0))
