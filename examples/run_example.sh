#!/usr/bin/env bash
# run_example.sh <fnatlas> <module folder> <output folder> <sources...>
set -euo pipefail
fnatlas="$1" module_dir="$2" out="$3"
shift 3

mkdir -p "$out/generated"
: > "$out/datafiles.txt"
for source in "$@"; do
  name="${source%.cpp}"
  echo "fnatlas: compile mode on $source"
  "$fnatlas" -c="$module_dir/$source" -p "$out/compile_commands.json" \
    -o "$out/$name.fnatlas" -MF "$out/$name.d"
  echo "$out/$name.fnatlas" >> "$out/datafiles.txt"
done

echo "fnatlas: link mode on $(wc -l < "$out/datafiles.txt") data files"
"$fnatlas" -clink "$out/datafiles.txt" -module demo -ocdir "$out/generated" -oj "$out/demo.json"

echo
echo "Outputs in $out:"
echo "  data files:        $(cd "$out" && ls *.fnatlas | tr '\n' ' ')"
echo "  dependency files:  $(cd "$out" && ls *.d | tr '\n' ' ')"
echo "  generated sources: $(cd "$out/generated" && ls | tr '\n' ' ')"
echo "  JSON document:     demo.json"
echo
cat "$out/demo.json"
