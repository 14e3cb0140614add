#!/usr/bin/env bash
# check_runpath.sh <files or folders...>
# Fails when an ELF file given, or below a folder given, has a run path (RUNPATH or RPATH) with an empty or relative
# entry: the loader reads such an entry against the working folder, so a library put there would be loaded in place
# of the one meant. Every entry must be absolute or start with $ORIGIN. Prints each offence.
set -euo pipefail
[[ $# -gt 0 ]] || { echo "FAIL: nothing to check" >&2; exit 1; }
offences=0
checked=0
while IFS= read -r -d '' file; do
  dynamic="$(readelf -d "$file" 2>/dev/null)" || continue
  checked=$((checked + 1))
  while IFS= read -r path; do
    unsafe="$(awk -F: '{ for (i = 1; i <= NF; i++) if ($i !~ /^(\/|\$ORIGIN|\$\{ORIGIN\})/) print "\"" $i "\"" }' \
      <<< "$path" | sort -u)"
    if [[ -n "$unsafe" ]]; then
      echo "FAIL: $file has the run path '$path', whose entries $(tr '\n' ' ' <<< "$unsafe")name the working folder" >&2
      offences=$((offences + 1))
    fi
  done < <(sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p' <<< "$dynamic")
done < <(find "$@" -type f \( -name '*.so' -o -name '*.so.*' -o -perm -u+x \) -print0)
[[ "$checked" -gt 0 ]] || { echo "FAIL: no ELF file below $*" >&2; exit 1; }
if [[ "$offences" -gt 0 ]]; then
  echo "$offences offence(s) in $checked ELF files" >&2
  exit 1
fi
echo "$checked ELF files, no run path entry names the working folder"
