#!/usr/bin/env bash
# The numbers of the game's rules stand in the code once, in the constant that is their home:
# every other place names the constant. Comments and string literals do not count. Swap mode,
# likewise, is asked of its one function.
# Usage: rule_homes_test.sh <source root>
set -euo pipefail
src="$1/src"

# The code of a file without its string and character literals and its comments.
code_of() {
  sed -E -e 's/"([^"\\]|\\.)*"//g' -e "s/'([^'\\\\]|\\\\.)'//g" \
    -e 's#/\*([^*]|\*+[^*/])*\*+/##g' -e 's#//.*##' "$1"
}

# number, the only file (relative to src/) where it may stand, and what it is there.
homes=(
  "2160 engine/outcome_weights.h the stroke unit"
  "142560 engine/club_set_evaluation.h the ceiling of an evaluation"
  "99 state/game.h the strokes of a distance not reached"
  "150 state/game.h the lowest base length"
  "350 state/game.h the highest base length and the largest club value"
)

faults=0
for entry in "${homes[@]}"; do
  read -r number home meaning <<<"$entry"
  while IFS= read -r file; do
    relative="${file#"$src"/}"
    [[ "$relative" == "$home" ]] && continue
    hits="$(code_of "$file" | grep -nwE "$number" || true)"
    # The short pause of the console is 150 milliseconds, no length of the game.
    [[ "$number" == 150 ]] && hits="$(grep -v 'kShortPause' <<<"$hits" || true)"
    if [[ -n "$hits" ]]; then
      echo "$relative: $number ($meaning) belongs in $home:"
      echo "$hits"
      faults=$((faults + 1))
    fi
  done < <(find "$src" -name '*.h' -o -name '*.cc')
  if ! code_of "$src/$home" | grep -qwE "$number"; then
    echo "$home: $number ($meaning) is missing from its home"
    faults=$((faults + 1))
  fi
done

# Swap mode is IsSwapMode: no other place compares the swaps per move.
while IFS= read -r hit; do
  case "$hit" in
    "$src"/state/game.h:*) ;;
    *)
      echo "${hit#"$src"/}: swap mode belongs in IsSwapMode (state/game.h)"
      faults=$((faults + 1))
      ;;
  esac
done < <(grep -rnE 'swapsPerMove *(>|<|==|!=)|(>|<|=) *([A-Za-z_.]+\.)?swapsPerMove' "$src" || true)

if ((faults > 0)); then
  echo "$faults fault(s)"
  exit 1
fi
echo "every rule's number and swap mode stand in their homes only"
