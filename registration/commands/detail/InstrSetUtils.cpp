/*
 * Builds the instruction-set utility from one fixed set of arguments; each call gives the caller a
 * separate object to own.
 */
#include "registration/commands/detail/InstrSetUtils.h"

namespace registration::commands::detail {

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> makeInstrSetPostInstallUtils() {
  return std::make_unique<install::cppinstrset::InstrSetPostInstallUtils>(u"toolbox", u"local", u"instrset", u"xml");
}

}  // namespace registration::commands::detail
