/*
 * Owns the one logger that the library's failure and clean-up records go through.
 */
#include "installer/file_manifest/detail/Failure.h"

namespace install::file_manifest::detail {
namespace {

const foundation::log::basic_diagnostic_logger<char> g_logger(kLogChannel);

}  // namespace

const foundation::log::basic_diagnostic_logger<char>& logger() { return g_logger; }

}  // namespace install::file_manifest::detail
