#!/usr/bin/env bash
# Writes the seed corpus of instrset_reader_fuzz into the folder given: a description as written and large ones at and
# just beyond each of the reader's limits, which random mutation of small inputs does not reach.
# Run the fuzzer with them as: instrset_reader_fuzz -max_len=1100000 <folder>
set -euo pipefail
out="$1"
mkdir -p "$out"
repeat() { python3 -c 'import sys; sys.stdout.write(sys.argv[1] * int(sys.argv[2]))' "$1" "$2"; }
set_of() { printf '<instructionSet root="vendor/tool">%s</instructionSet>' "$1"; }

set_of '<envVariable name="TOOL_HOME" value="$IS_ROOT_DIR" flag="true"/><korvenPath>bin</korvenPath>' >"$out/valid.xml"
set_of "$(repeat '<a>' 40000)$(repeat '</a>' 40000)" >"$out/nested-40000.xml"
set_of "$(repeat '<a>' 63)$(repeat '</a>' 63)" >"$out/nested-64.xml"
set_of "$(repeat '<e/>' 99999)" >"$out/elements-100000.xml"
set_of "$(repeat '<e/>' 100000)" >"$out/elements-100001.xml"
set_of "$(repeat "<envVariable $(repeat "a='' " 32)/>" 3125)" >"$out/attributes-100000.xml"
set_of "<envVariable $(repeat "a='' " 33)/>" >"$out/attributes-33.xml"
set_of "<korvenPath>$(repeat 'p' 1048499)</korvenPath>" >"$out/largest.xml"
# UTF-16 little-endian with a byte-order mark.
{ printf '\xff\xfe'; set_of "$(repeat '<a>' 100)$(repeat '</a>' 100)" | sed 's/./&\x00/g'; } >"$out/nested-utf16.xml"
