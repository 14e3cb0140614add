/*
 * Keeps one logger, constructed during static initialization, and hands out a const reference to
 * it, so callers share the same channel.
 */
#include "installer/progress_meter/detail/DiagnosticChannel.h"

namespace install::progress_meter::detail {
namespace {

const foundation::log::basic_diagnostic_logger<char> g_channel("install::progress_meter::ProgressMeter");

}  // namespace

const foundation::log::basic_diagnostic_logger<char>& diagnosticChannel() { return g_channel; }

}  // namespace install::progress_meter::detail
