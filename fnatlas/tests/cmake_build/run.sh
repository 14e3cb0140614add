#!/usr/bin/env bash
# run.sh <generator> <fnatlas> <tag flags> <runtime stubs> <C++ compiler>
# Builds the module in module/ with CMake and the generator, then checks that the build converges: a second build
# does nothing; touching a header re-runs exactly the scans that include it, once each, and the link; a comment-only
# change in a header leaves the generated sources' time stamps (Ninja, whose custom commands are restat); removing an
# included header fails every build until it is restored.
set -uo pipefail
generator="$1" fnatlas="$2" tag_flags="$3" stubs="$4" compiler="$5"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/fnatlas-cmake-build-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp -R "$here/module" "$scratch/src"
src="$scratch/src" build="$scratch/build" log="$scratch/runs.log"
: > "$log"

failures=0
fail() {
  echo "FAIL ($generator): $*"
  failures=$((failures + 1))
}

# build <name>: one build; its output goes to $scratch/<name>.out, its status to $status, the fnatlas runs it made
# (one label a line, sorted) to $runs.
build_once() {
  local name="$1" before
  before=$(wc -l < "$log")
  cmake --build "$build" > "$scratch/$name.out" 2>&1
  status=$?
  runs=$(tail -n +"$((before + 1))" "$log" | sort | tr '\n' ' ')
}

expect_runs() {
  local name="$1" expected="$2"
  build_once "$name"
  [[ $status -eq 0 ]] || { fail "$name: the build failed"; cat "$scratch/$name.out"; }
  [[ "$runs" == "$expected" ]] || fail "$name: fnatlas ran '${runs}', expected '${expected}'"
}

mtime() { stat -c %Y.%y "$1"; }

cmake -S "$src" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" -DFNATLAS="$fnatlas" \
  -DFNATLAS_TAG_FLAGS="$tag_flags" -DRUNTIME_STUBS="$stubs" -DSCAN_LAUNCHER="sh;$src/log-run.sh;$log" \
  > "$scratch/configure.out" 2>&1 || { cat "$scratch/configure.out"; exit 1; }

expect_runs first "link scan arith.cpp scan module.cpp "
expect_runs second ""
grep -q "Building CXX" "$scratch/second.out" && fail "second: the generated source was compiled again"

# The make tool compares time stamps with a resolution of a second or finer; a touch in the same instant as the
# build it follows would be invisible to it.
sleep 1
touch "$src/include/arith_detail.h"
expect_runs touched "link scan arith.cpp "
# The targets of the rules that ran are newer than what they were remade for, as a compiler's object file would be.
for target in arith.fnatlas arith.d demo.json; do
  [[ "$build/$target" -nt "$src/include/arith_detail.h" ]] || fail "touched: $target is older than the header"
done
expect_runs after_touch ""

sleep 1
generated="$build/gen/microservice_impl.cpp"
stamp=$(mtime "$generated")
echo "// A comment only." >> "$src/include/kqArray.h"
expect_runs comment "link scan arith.cpp scan module.cpp "
if [[ "$generator" == Ninja ]]; then
  [[ "$(mtime "$generated")" == "$stamp" ]] || fail "comment: the generated source was rewritten"
  grep -q "Building CXX" "$scratch/comment.out" && fail "comment: the generated source was compiled again"
fi
expect_runs after_comment ""

sleep 1
mv "$src/include/arith_detail.h" "$scratch/arith_detail.h"
for attempt in 1 2; do
  build_once "removed_$attempt"
  [[ $status -ne 0 ]] || fail "removed_$attempt: the build succeeded without an included header"
  grep -q "arith_detail.h" "$scratch/removed_$attempt.out" || {
    fail "removed_$attempt: the failure does not name the header"
    cat "$scratch/removed_$attempt.out"
  }
done
mv "$scratch/arith_detail.h" "$src/include/arith_detail.h"
build_once restored
[[ $status -eq 0 ]] || { fail "restored: the build failed"; cat "$scratch/restored.out"; }
expect_runs after_restore ""

if ((failures > 0)); then
  echo "runs of fnatlas, in order:"
  cat "$log"
  exit 1
fi
echo "PASS ($generator)"
