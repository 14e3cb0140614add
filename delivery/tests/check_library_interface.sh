#!/usr/bin/env bash
# check_library_interface.sh <allowed exports> <ELF files...>
# Checks that each shared library (lib<name>.so) exports only what the allowed-exports file allows (the names of
# its namespaces, lib<name>_* C symbols and the listed symbols, demangled by c++filt), that each file needs only
# libraries it uses a symbol of (ldd -u -r, apart from the C library's own family) and resolves every symbol, and
# that a library that logs through Boost.Log also needs the log stand-in, whose quiet sink keeps records off
# standard output. Prints each offence and fails when there is one or when no file was given.
set -euo pipefail
allowed="$1"
shift
[[ $# -gt 0 ]] || { echo "FAIL: no file to check" >&2; exit 1; }

namespaces="$(sed -n 's/^namespace //p' "$allowed")"
symbols="$(sed -n 's/^symbol //p' "$allowed")"
[[ -n "$namespaces" ]] || { echo "FAIL: $allowed names no namespace" >&2; exit 1; }
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The demangled names among stdin that neither belong to an allowed namespace nor are listed nor are C symbols
# with the prefix given.
foreign_exports() {
  awk -v namespaces="$namespaces" -v symbols="$symbols" -v prefix="$1" '
    BEGIN {
      split(namespaces, list, "\n"); for (i in list) allowedNamespace[list[i]] = 1
      split(symbols, list, "\n"); for (i in list) allowedSymbol[list[i]] = 1
    }
    {
      name = $0
      if (name in allowedSymbol || (prefix != "" && index(name, prefix) == 1 && name !~ /[^A-Za-z0-9_]/)) next
      sub(/^(typeinfo name for |typeinfo for |vtable for |VTT for |guard variable for |non-virtual thunk to |virtual thunk to |covariant return thunk to |construction vtable for .*-in-)/, "", name)
      scope = name
      sub(/::.*/, "", scope)
      if (scope in allowedNamespace && (name == scope || index(name, scope "::") == 1)) next
      print $0
    }'
}

checked=0
for file in "$@"; do
  name="$(basename "$file")"
  checked=$((checked + 1))
  if [[ "$name" == lib*.so ]]; then
    library="${name%.so}"
    exported="$(nm -D --defined-only "$file" | cut -d' ' -f3- | c++filt | foreign_exports "${library}_")"
    [[ -z "$exported" ]] ||
      fail "$name exports $(wc -l <<< "$exported") names outside its interface, for example: $(head -5 <<< "$exported")"
  fi
  report="$(ldd -u -r "$file" 2>&1 || true)"
  unused="$(grep -E '^\s+/' <<< "$report" | grep -vE '/(libc|libm|libpthread|libdl|librt)\.so[.0-9]*$|/ld-linux' || true)"
  [[ -z "$unused" ]] || fail "$name needs libraries it uses nothing of: $(tr -s ' \t\n' ' ' <<< "$unused")"
  undefined="$(grep -E 'undefined symbol|not found' <<< "$report" || true)"
  [[ -z "$undefined" ]] || fail "$name does not resolve: $(head -5 <<< "$undefined")"
  needed="$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
  if grep -q '^libboost_log\.so' <<< "$needed" && [[ "$name" != libqvfoundation_log.so ]] &&
    ! grep -qx 'libqvfoundation_log\.so' <<< "$needed"; then
    fail "$name logs through Boost.Log without needing libqvfoundation_log.so, so its records reach standard output"
  fi
done

if [[ "$failures" -gt 0 ]]; then
  echo "$failures offence(s) in $checked file(s)" >&2
  exit 1
fi
echo "library interfaces checked: $checked files"
