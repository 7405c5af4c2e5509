#!/usr/bin/env bash
# A UTF-8 literal, or text of the other side (UTF-8, the system's names, the terminal's bytes),
# that reaches the console, a CP437 file or the system unconverted does not compile, and for the
# reason named beside each fault.
# Usage: unconverted_text_test.sh <c++ compiler> <source root>
set -euo pipefail
compiler="$1"
root="$2"
source="$root/tests/base/unconverted_text.cc"
# The messages are GCC's, in English and with plain quotes; another compiler's are not checked.
compile() { LC_ALL=C "$compiler" -std=c++20 -fsyntax-only -I"$root/src" "$@" "$source" 2>&1; }
gcc=0
"$compiler" --version | grep -q "Free Software Foundation" && gcc=1

not_cp437="call to non-'constexpr' function .*NotCp437"
deleted() { echo "use of deleted function .*Cp437View::Cp437View\\(const wibo::$1&\\)"; }
# Each fault and the first error it must give.
faults=(
  "UNCONVERTED_LITERAL|$not_cp437"
  "CHARACTER_CP437_LACKS|$not_cp437"
  "UNCONVERTED_FILE_LINE|$not_cp437"
  "UNCONVERTED_LABEL|could not convert .* to 'wibo::Cp437Literal'"
  "UNCONVERTED_UTF8|$(deleted Utf8Text)"
  "UNCONVERTED_UTF8_LINE|$(deleted Utf8Text)"
  "UTF8_AS_CP437_STRING|no match for 'operator\\+=' .*wibo::Utf8Text"
  "UNCONVERTED_ARGUMENT|no match for 'operator\\+' .*wibo::SystemText"
  "ARGUMENT_AS_CP437_STRING|no matching function for call to .*basic_string.*wibo::SystemText"
  "SYSTEM_NAME_ON_CONSOLE|$(deleted SystemText)"
  "LISTED_NAME_ON_CONSOLE|$(deleted SystemText)"
  "SYSTEM_NAME_IN_FILE_ERROR|no matching function for call to 'wibo::FileError::FileError\\(const wibo::SystemText&"
  "SYSTEM_NAME_TO_GAME_FOLDER|cannot convert 'const wibo::SystemText' to 'const std::string&'"
  "CP437_NAME_TO_SYSTEM|cannot convert 'std::string'.* to 'const wibo::SystemText&'"
  "TERMINAL_BYTES_ON_CONSOLE|$(deleted TerminalBytes)"
  "TERMINAL_BYTES_IN_FILE_LINE|$(deleted TerminalBytes)"
  "UTF8_REPORT_TO_CP437_WRITER|$(deleted Utf8Text)"
)

compile -Werror -Wall -Wextra >/dev/null || { echo "the texts without a fault do not compile"; exit 1; }
failed=0
for entry in "${faults[@]}"; do
  fault="${entry%%|*}"
  reason="${entry#*|}"
  if output="$(compile "-DWIBO_FAULT_$fault")"; then
    echo "WIBO_FAULT_$fault compiles"
    failed=$((failed + 1))
  elif ((gcc)) && ! grep -m1 'error:' <<<"$output" | grep -Eq -- "$reason"; then
    echo "WIBO_FAULT_$fault fails for another reason:"
    grep -m1 'error:' <<<"$output"
    failed=$((failed + 1))
  fi
done
((failed == 0))
