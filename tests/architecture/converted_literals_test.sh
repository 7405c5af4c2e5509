#!/usr/bin/env bash
# Every string literal of src/ beyond ASCII is converted to CP437 when compiling ("..."_cp437),
# except where the moves file's template is written in UTF-8. A literal joined to a std::string
# escapes the types that catch one handed to the console unconverted.
# Usage: converted_literals_test.sh <source root>
set -euo pipefail
cd "$1/src"

utf8_writers=" evaluation/moves_template.cc "

faults=0
while IFS= read -r -d '' file; do
  [[ "$utf8_writers" == *" $file "* ]] && continue
  hits="$(perl -0777 -ne '
    # A raw literal as a short one on as many lines; comments go.
    s{R"\((.*?)\)"(\w*)}{
      ($2 ne "_cp437" && $1 =~ /[\x80-\xff]/ ? "\"\x80\"" : "\"\"") . ("\n" x ($1 =~ tr/\n//))
    }gse;
    s{^[ \t]*//.*$}{}mg;
    s{;[ \t]*//.*$}{;}mg;
    my $literal = q{"(?:[^"\\\\\n]|\\\\.)*"};
    while (/($literal(?:\s*$literal)*)(?!\s*")(\w*)/g) {
      my ($chain, $suffix, $line) = ($1, $2, 1 + (substr($_, 0, $-[0]) =~ tr/\n//));
      next if $suffix eq "_cp437" || $chain !~ /[\x80-\xff]/;
      print "$line: $chain\n";
    }' "$file")"
  if [[ -n "$hits" ]]; then
    while IFS= read -r hit; do echo "src/$file:$hit: a literal beyond ASCII without _cp437"; done <<<"$hits"
    faults=$((faults + 1))
  fi
done < <(find . \( -name '*.h' -o -name '*.cc' \) -printf '%P\0' | sort -z)

((faults == 0)) || { echo "$faults files with unconverted literals"; exit 1; }
