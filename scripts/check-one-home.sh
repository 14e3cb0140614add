#!/usr/bin/env bash
# Fails when project code goes around one of the homes in support/: files are written only through the safe writer,
# files are read only through the bounded reader. Tests, test support and benchmarks are not checked.
# Each rule: a name, the pattern that finds a way around its home, and the files allowed to match (the home itself
# and the exceptions listed with their reason).
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

folders=(support fnatlas installer registration apps hookpoints ident calltrace platform delivery)

rule_names=()
rule_patterns=()
rule_allowed=()
add_rule() { rule_names+=("$1"); rule_patterns+=("$2"); rule_allowed+=("$3"); }

# The files after the home in each list still have to be moved onto it.
# Log files are appended line by line and a child's output is redirected as a shell does: the safe writer's
# whole-file replacement is not for either.
add_rule "writes a file around support::SafeFileWriter" \
  'std::ofstream|[^_a-z]fopen\(|raw_fd_ostream|writeToOutput|WriteFixedFiles|O_CREAT|[^_a-z]creat\(' \
  '^support/|^fnatlas/base/VerboseLog\.cpp$|^platform/qvinstall_cpputil/Logger\.cpp$|^platform/qvfl/Process\.cpp$'

add_rule "reads a file around support::readFileBounded" \
  'std::ifstream|std::fstream|istreambuf_iterator|[^_a-z]fopen\(|MemoryBuffer::getFile|loadFromFile\(' \
  '^support/|^apps/appbundle/AppManifestSerializer\.cpp$|^installer/repo/config/RepositoryConfigurationFileParser\.cpp$|^platform/qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils\.cpp$|^fnatlas/driver/RunDriver\.cpp$'

failed=0
for i in "${!rule_names[@]}"; do
  hits="$(grep -rnE --include='*.cpp' --include='*.h' "${rule_patterns[$i]}" "${folders[@]}" |
    awk -F: -v allowed="${rule_allowed[$i]}" '$1 !~ /\/(tests|testing|bench)\// && $1 !~ allowed' || true)"
  if [[ -n "$hits" ]]; then
    printf '%s:\n%s\n' "${rule_names[$i]}" "$hits" >&2
    failed=1
  fi
done
exit "$failed"
