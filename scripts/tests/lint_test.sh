#!/usr/bin/env bash
# lint_test.sh <source folder>
# Runs scripts/lint.py on a copy of the lint setup in a checkout below the folders "builds" and "c++", which a
# regex made of the path, or a header filter that drops paths with "/build", turn blind: the use-after-move in a
# header and the one in a source must be found, the generated export header must not be checked, a second run
# must give the same findings from the kept result (also from a copy of the checkout at another path), and a run after
# the header is mended must check the source again.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/lint_test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
checkout="$work/builds/c++/checkout"
mkdir -p "$checkout/scripts" "$checkout/fnatlas" "$checkout/build/generated/include/fnatlas"
cp "$source_dir/scripts/lint.py" "$checkout/scripts/"
cp "$source_dir/.clang-tidy" "$checkout/"

cat > "$checkout/fnatlas/Moved.h" << 'CPP'
#pragma once
#include <string>
#include <utility>
inline std::size_t movedLength(std::string text) {
  std::string taken = std::move(text);
  return text.size() + taken.size();
}
CPP
cat > "$checkout/build/generated/include/fnatlas/fnatlas_export.h" << 'CPP'
#pragma once
#include <string>
#include <utility>
inline std::size_t generatedLength(std::string text) {
  std::string taken = std::move(text);
  return text.size() + taken.size();
}
CPP
cat > "$checkout/fnatlas/Moved.cpp" << 'CPP'
#include "fnatlas/Moved.h"
#include "fnatlas/fnatlas_export.h"
std::size_t both(std::string text) {
  std::string taken = std::move(text);
  return movedLength(taken) + generatedLength(text);
}
CPP
cat > "$checkout/build/compile_commands.json" << JSON
[{"directory": "$checkout/build", "file": "$checkout/fnatlas/Moved.cpp",
  "command": "clang++-19 -std=c++20 -I$checkout -I$checkout/build/generated/include -o Moved.o -c $checkout/fnatlas/Moved.cpp"}]
JSON

failures=0
for run in first kept; do
  status=0
  python3 "$checkout/scripts/lint.py" --build "$checkout/build" --cache "$work/cache" --jobs 1 > "$work/$run.log" 2>&1 ||
    status=$?
  grep -q "^$checkout/fnatlas/Moved.h:6:.*\[bugprone-use-after-move" "$work/$run.log" ||
    { echo "FAIL ($run run): the use-after-move in the header is not reported" >&2; failures=$((failures + 1)); }
  grep -q "^$checkout/fnatlas/Moved.cpp:5:.*\[bugprone-use-after-move" "$work/$run.log" ||
    { echo "FAIL ($run run): the use-after-move in the source is not reported" >&2; failures=$((failures + 1)); }
  if grep -q "fnatlas_export.h:.*bugprone" "$work/$run.log"; then
    echo "FAIL ($run run): the generated export header is checked" >&2
    failures=$((failures + 1))
  fi
  [[ "$status" -eq 1 ]] || { echo "FAIL ($run run): exit status $status, not 1" >&2; failures=$((failures + 1)); }
  grep -q "^lint: 1 files checked" "$work/$run.log" ||
    { echo "FAIL ($run run): not one file checked" >&2; failures=$((failures + 1)); }
done
grep -q "(1 results kept from earlier runs)" "$work/kept.log" ||
  { echo "FAIL: the second run did not use the kept result" >&2; failures=$((failures + 1)); }
cmp -s <(grep -v '^lint:' "$work/first.log") <(grep -v '^lint:' "$work/kept.log") ||
  { echo "FAIL: the kept result differs: $(diff "$work/first.log" "$work/kept.log")" >&2; failures=$((failures + 1)); }

# The same sources in another checkout, whose path holds a character that a regular expression escapes, use the
# kept result and report the faults under their own path.
moved="$work/second.checkout"
cp -r "$checkout" "$moved"
sed -i "s|$checkout|$moved|g" "$moved/build/compile_commands.json"
python3 "$moved/scripts/lint.py" --build "$moved/build" --cache "$work/cache" --jobs 1 > "$work/moved.log" 2>&1 || true
grep -q "(1 results kept from earlier runs)" "$work/moved.log" ||
  { echo "FAIL: a checkout at another path did not use the kept result" >&2; failures=$((failures + 1)); }
grep -q "^$moved/fnatlas/Moved.h:6:.*\[bugprone-use-after-move" "$work/moved.log" ||
  { echo "FAIL: the other checkout's finding does not name its own path" >&2; failures=$((failures + 1)); }

sed -i 's/return text.size() + taken.size();/return taken.size();/' "$checkout/fnatlas/Moved.h"
python3 "$checkout/scripts/lint.py" --build "$checkout/build" --cache "$work/cache" --jobs 1 > "$work/mended.log" 2>&1 || true
grep -q "^lint: 1 files checked (0 results kept" "$work/mended.log" ||
  { echo "FAIL: the run after the header changed used a kept result" >&2; failures=$((failures + 1)); }
if grep -q "Moved.h:.*bugprone-use-after-move" "$work/mended.log"; then
  echo "FAIL: the mended header is still reported" >&2
  failures=$((failures + 1))
fi

if [[ "$failures" -gt 0 ]]; then
  cat "$work/first.log" >&2
  exit 1
fi
echo "lint found the faults below a folder named builds and c++"
