#!/usr/bin/env bash
# install_test.sh <build folder> <source folder> <build-tree fnatlas> <demo compile_commands.json> <demo sources...>
# Installs the build into a fresh prefix and checks the installed delivery: every ELF file finds its libraries
# and carries the delivery run path, each library exports only its interface and every ELF file needs only what it
# uses (check_library_interface.sh), no installed file names the build or source folder, the installed headers
# include only installed headers, the installed fnatlas writes the example module's JSON document as the build
# tree's does, and a program built against the installed headers and libkrotag.so runs.
set -euo pipefail
build_dir="$1" source_dir="$2" build_fnatlas="$3" demo_commands="$4"
shift 4
demo_sources=("$@")
demo_dir="$source_dir/examples/demo_module"
expected_runpath='$ORIGIN:$ORIGIN/../../sys/os/tuxamd64'

work="$(mktemp -d "${TMPDIR:-/tmp}/install_test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs a command as an installed program would start: no LD_LIBRARY_PATH and no settings from this shell.
clean_env() {
  env -i PATH=/usr/bin:/bin HOME="$work" "$@"
}

cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log"

for folder in bin/tuxamd64 sys/os/tuxamd64 include; do
  [[ -d "$prefix/$folder" ]] || fail "no folder $folder in the installed tree"
done
[[ -x "$prefix/bin/tuxamd64/fnatlas" ]] || fail "fnatlas is not installed in bin/tuxamd64"
[[ -f "$prefix/sys/os/tuxamd64/resources/kpm/errors.msg" ]] || fail "the message catalogs are not installed"

elf_files=()
while IFS= read -r -d '' file; do
  [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == '177ELF' ]] || continue
  elf_files+=("$file")
  name="${file#"$prefix"/}"
  missing="$(clean_env ldd "$file" | grep 'not found' || true)"
  [[ -z "$missing" ]] || fail "$name does not find: $missing"
  runpath="$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
  [[ "$runpath" == "$expected_runpath" ]] || fail "$name has the run path '$runpath'"
  if readelf -d "$file" | grep -q '(RPATH)'; then
    fail "$name has an RPATH entry"
  fi
done < <(find "$prefix" -type f -print0)
[[ "${#elf_files[@]}" -gt 0 ]] || fail "no ELF file installed"
bash "$(dirname "${BASH_SOURCE[0]}")/check_library_interface.sh" "$source_dir/delivery/allowed_exports.txt" \
  "${elf_files[@]}" || fail "the installed libraries export or need more than their interface (above)"

for folder in "$build_dir" "$source_dir"; do
  named="$(grep -rlF "$folder" "$prefix" || true)"
  [[ -z "$named" ]] || fail "installed files name $folder: $named"
done

# Every project header an installed header includes is installed too.
while IFS= read -r included; do
  [[ -f "$prefix/include/$included" ]] || fail "an installed header includes $included, which is not installed"
done < <(grep -rhoE '^#include "[^"]+"' "$prefix/include" | sed 's/^#include "\(.*\)"$/\1/' | sort -u)

# The example module: compile mode for each source, then link mode, by the installed and the build-tree fnatlas.
run_demo() {
  local fnatlas="$1" out="$2"
  mkdir -p "$out/generated"
  cp "$demo_commands" "$out/compile_commands.json"
  : > "$out/datafiles.txt"
  for source in "${demo_sources[@]}"; do
    local name="${source%.cpp}"
    clean_env "$fnatlas" -c="$demo_dir/$source" -p "$out/compile_commands.json" \
      -o "$out/$name.fnatlas" -MF "$out/$name.d"
    echo "$out/$name.fnatlas" >> "$out/datafiles.txt"
  done
  clean_env "$fnatlas" -clink "$out/datafiles.txt" -module demo -ocdir "$out/generated" -oj "$out/demo.json"
}
if run_demo "$prefix/bin/tuxamd64/fnatlas" "$work/installed_demo" > "$work/installed_demo.log" 2>&1; then
  run_demo "$build_fnatlas" "$work/build_demo" > "$work/build_demo.log" 2>&1
  cmp -s "$work/installed_demo/demo.json" "$work/build_demo/demo.json" ||
    fail "the installed fnatlas writes another JSON document: $(diff "$work/build_demo/demo.json" \
      "$work/installed_demo/demo.json" | head -20)"
else
  fail "the installed fnatlas failed on the example module: $(tail -20 "$work/installed_demo.log")"
fi
banner="$(clean_env "$prefix/bin/tuxamd64/fnatlas" -v 2>&1 || true)"
grep -qxF "FnatlasDir: $prefix/bin/tuxamd64" <<< "$banner" || fail "fnatlas -v does not show its folder: $banner"

# A caller of the installed identifier library.
cat > "$work/caller.cpp" << 'EOF'
#include <iostream>

#include "ident/krotag/Krotag.h"
#include "ident/krotag/KrotagText.h"

int main() {
  const krotag::Krotag id = krotag::createKrotag(krotag::Domain::Generic, 7, 1);
  const krotag::Krotag parsed = krotag::createKrotagFromStringView(krotag::toString(id));
  std::cout << id << '\n';
  return krotag::isValid(id) && parsed == id ? 0 : 1;
}
EOF
if clang++-19 -std=c++20 -I"$prefix/include" "$work/caller.cpp" -o "$work/caller" \
    -L"$prefix/bin/tuxamd64" -lkrotag -Wl,-rpath,"$prefix/bin/tuxamd64" 2> "$work/caller.log"; then
  clean_env "$work/caller" > "$work/caller.out" 2>&1 || fail "the krotag caller failed: $(cat "$work/caller.out")"
else
  fail "the krotag caller does not build against the installed headers: $(cat "$work/caller.log")"
fi

if [[ "$failures" -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed delivery checked: ${#elf_files[@]} ELF files"
