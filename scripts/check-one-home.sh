#!/usr/bin/env bash
# Fails when project code goes around one of its homes: files are written only through the safe writer, files are
# read only through the bounded reader (zip archives by the zip package's reader, through its random-access form), XML
# is parsed only in files that check its shape first, JSON is parsed only after a size and depth check, URLs lose
# their userinfo only in support's URL cleaner, and only the downloader sets up libcurl (so its proxy and header rules
# hold for every transfer). Tests, test support and benchmarks are not checked.
# Each rule: a name, the pattern that finds a way around its home, the files allowed to match (the home itself and
# the exceptions listed with their reason), and optionally a pattern that, found in the same file, shows the file
# goes through the home.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

folders=(support fnatlas installer registration apps hookpoints ident calltrace platform delivery)

rule_names=()
rule_patterns=()
rule_allowed=()
rule_through=()
add_rule() { rule_names+=("$1"); rule_patterns+=("$2"); rule_allowed+=("$3"); rule_through+=("${4:-}"); }

# The compilation database's loader is called on its path only when the bounded reader could not open it, for the
# loader's own message.
# Log and trace files are written line by line as a run goes and a child's output is redirected as a shell does: the
# safe writer's whole-file replacement is not for either. The file-system stand-in declares the streams it offers.
add_rule "writes a file around support::SafeFileWriter" \
  'std::ofstream|basic_ofstream|[^_a-z]fopen\(|raw_fd_ostream|writeToOutput|WriteFixedFiles|O_CREAT|[^_a-z]creat\(' \
  '^support/|^fnatlas/base/VerboseLog\.cpp$|^platform/qvinstall_cpputil/Logger\.cpp$|^platform/qvfl/Process\.cpp$|^calltrace/tracer_factory\.(h|cpp)$|^platform/qvfoundation_filesystem/fstream\.h$'

add_rule "reads a file around support::readFileBounded" \
  'std::ifstream|std::fstream|basic_i?fstream|istreambuf_iterator|[^_a-z]fopen\(|MemoryBuffer::getFile|loadFromFile\(' \
  '^support/|^fnatlas/driver/RunDriver\.cpp$|^platform/qvfoundation_filesystem/fstream\.h$'

# Zip archives are read only by the zip package's own reader, in place through support's random-access reader; libzip
# writes archives in tests only.
add_rule "reads a zip archive around opc::zippackage::ZipPhysicalPackage" \
  'zip_open\(|zip_fdopen\(|zip_source_file|zip_source_function_create|zip_open_from_source|zip_fopen|zip_fread' \
  '^$'

# A JSON text of outside origin reaches a parser only after its size is bounded and with its nesting depth limited.
# Each file allowed here says how: repo.json is read through the bounded reader (1 MiB) and the JSON text reader
# stops at 512 levels; the compilation database is read through the bounded reader and LLVM's loader refuses any
# nesting its format does not have; installer options arrive as a text in memory, the JSON text reader's depth limit
# holds.
add_rule "parses JSON without a size and depth check" \
  'json::parse(Unpadded)?\(|JSONCompilationDatabase::loadFrom|Json::(Char)?Reader|read_json\(' \
  '^installer/repo/config/RepositoryConfigurationFileParser\.cpp$|^fnatlas/driver/RunDriver\.cpp$|^installer/pkgtools/InstallerOptions\.cpp$'

add_rule "cuts userinfo off a URL around support::urlForMessages" \
  "rfind\\('@'\\)" \
  '^support/'

add_rule "sets up libcurl around install::downloader::Downloader" \
  'curl_easy_init|curl_easy_setopt|curl_url\(' \
  '^platform/qvinstall_downloader/'

# The parse helper of the XML stand-in is called only after its callers' check; the app-manifest schema parsed into
# the grammar is the product's own text.
add_rule "parses XML without support::findXmlShapeFault" \
  'read_xml\(|readDocumentFromStream\(|parseURI\(|loadGrammar\(|XercesDOMParser|SAX2XMLReader|SAXParser' \
  '^platform/qvopcmodel/opcmodel\.h$|^platform/qvopcmodel/XercesSupport\.cpp$|^apps/appbundle/detail/ManifestGrammar\.cpp$' \
  'find[A-Za-z]*ShapeFault\('

failed=0
for i in "${!rule_names[@]}"; do
  hits="$(grep -rnE --include='*.cpp' --include='*.h' "${rule_patterns[$i]}" "${folders[@]}" |
    awk -F: -v allowed="${rule_allowed[$i]}" '$1 !~ /\/(tests|testing|bench)\// && $1 !~ allowed' || true)"
  if [[ -n "$hits" && -n "${rule_through[$i]}" ]]; then
    hits="$(while IFS= read -r hit; do
      grep -qE "${rule_through[$i]}" "${hit%%:*}" || printf '%s\n' "$hit"
    done <<<"$hits")"
  fi
  if [[ -n "$hits" ]]; then
    printf '%s:\n%s\n' "${rule_names[$i]}" "$hits" >&2
    failed=1
  fi
done
exit "$failed"
