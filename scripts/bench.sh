#!/usr/bin/env bash
# Builds Release in its own folder (BUILD_DIR, default: build-bench) and prints the benchmark figures, each as a ratio
# to a floor measured side by side in the same run: fnatlas compile mode against Clang's own parse of the same
# translation unit with the same flags, on a generated header-heavy source and on the example module (also with its
# outputs on /dev/shm, without the synced write of the disk); link mode on 100 and on 1000 data files; then the
# benchmark programs. Not run by CI. RUNS sets the runs per hyperfine command of link mode (default 10), PAIRS the
# pairs of runs of each compile mode comparison (default 40).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-bench}"
runs="${RUNS:-10}"
pairs="${PAIRS:-40}"

bash "$root/scripts/setup.sh" hyperfine
BUILD_DIR="$build_dir" BUILD_TYPE=Release bash "$root/scripts/build.sh"

bin="$build_dir/bin"
fnatlas="$bin/fnatlas"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The Clang floor of one compilation database entry: its command with -fsyntax-only -fparse-all-comments instead of
# the output, the same flags (the tag block commands included), run by clang-19.
floor_command() {
  python3 - "$1" "$2" << 'EOF'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"] == sys.argv[2]:
        words = shlex.split(entry["command"])[1:]
        kept, skip = [], False
        for word in words:
            if skip:
                skip = False
            elif word in ("-c", "-o"):
                skip = True
            else:
                kept.append(word)
        print(shlex.join(["clang-19", "-fsyntax-only", "-fparse-all-comments"] + kept + [entry["file"]]))
EOF
}

# Prints the median wall time of each command, in ms, the ratio of the first to the second and whether it meets the
# goal (the largest ratio accepted): the two run by turns, a pair of runs at a time (see interleaved_compare.py).
compare() {
  python3 "$root/scripts/interleaved_compare.py" "$1" "$4" "$pairs" "$2" "$3"
}

compile_goal=1.05
echo "== compile mode against the Clang floor (medians of $pairs pairs of runs taken by turns; goal: ratio at most $compile_goal)"
mkdir -p "$work/heavy"
"$bin/fnatlas_heavy_source" "$work/heavy"
compare "heavy source (12 standard headers, 200 builtins x 3 overloads)" \
  "$fnatlas -c=$work/heavy/heavy.cpp -p $work/heavy/compile_commands.json -o $work/heavy/heavy.fnatlas" \
  "$(floor_command "$work/heavy/compile_commands.json" "$work/heavy/heavy.cpp")" "$compile_goal"

demo_dir="$root/examples/demo_module"
demo_database="$build_dir/examples/demo_module/compile_commands.json"
# The scans of the example module, writing their outputs into the folder $1.
demo_scans() {
  local source commands=""
  for source in arith module; do
    commands+="$fnatlas -c=$demo_dir/$source.cpp -p $demo_database -o $1/$source.fnatlas -MF $1/$source.d && "
  done
  echo "${commands}true"
}
demo_floor=""
for source in arith module; do
  demo_floor+="$(floor_command "$demo_database" "$demo_dir/$source.cpp") && "
done
compare "example module (arith.cpp, module.cpp)" "$(demo_scans "$work")" "${demo_floor}true" "$compile_goal"
# The same with the outputs in memory: a data file whose scan duration changed is written anew, and its synced write
# (fdatasync, then a rename over the old file) is a cost of the disk under the work folder that the floor, which
# writes nothing, does not have. This line shows the scan's own cost without it.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  memory="$(mktemp -d /dev/shm/fnatlas-bench.XXXXXX)"
  compare "example module, outputs on /dev/shm" "$(demo_scans "$memory")" "${demo_floor}true" "$compile_goal"
  rm -rf "$memory"
fi

echo
echo "== link mode (median of $runs runs; the start-up is shared, so linear shows as a steady cost per file)"
mkdir -p "$work/link"
printf 'class kqArray;\n' > "$work/link/kqArray.h"
entries=()
for i in $(seq 1 1000); do
  cat > "$work/link/b$i.cpp" << EOF
#include "kqArray.h"
/// Builtin $i.
/// @qvBuiltinFunction b$i
/// @qvNargin 1
/// @qvNargout 1
void b$i(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
EOF
  entries+=("{\"directory\": \"$work/link\", \"file\": \"$work/link/b$i.cpp\", \"command\": \"clang++ -std=c++20 -I$work/link -c $work/link/b$i.cpp -o b$i.o $(grep -o -- '-fcomment-block-commands=[A-Za-z]*' "$demo_database" | sort -u | tr '\n' ' ')\"}")
done
(IFS=,; echo "[${entries[*]}]") > "$work/link/compile_commands.json"
seq 1 1000 | xargs -P "$(nproc)" -I{} "$fnatlas" -c="$work/link/b{}.cpp" -p "$work/link/compile_commands.json" \
  -o "$work/link/b{}.fnatlas"
for count in 100 1000; do
  seq 1 "$count" | sed "s|.*|$work/link/b&.fnatlas|" > "$work/link/list$count.txt"
  mkdir -p "$work/link/gen$count"
done
link_json="$work/link.json"
hyperfine --style none --warmup 1 --runs "$runs" --export-json "$link_json" \
  "$fnatlas -clink $work/link/list100.txt -module bench -ocdir $work/link/gen100 -oj $work/link/bench100.json" \
  "$fnatlas -clink $work/link/list1000.txt -module bench -ocdir $work/link/gen1000 -oj $work/link/bench1000.json" \
  > /dev/null
python3 - "$link_json" << 'EOF'
import json, sys
small, large = (r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"])
print(f"100 data files {small:.1f} ms, 1000 data files {large:.1f} ms, ratio {large / small:.2f}; "
      f"each file beyond the first 100 costs {(large - small) / 900:.3f} ms")
EOF

for program in krotag_bench appinfo_bench; do
  if [[ -x "$bin/$program" ]]; then
    echo
    echo "== $program"
    "$bin/$program"
  fi
done
