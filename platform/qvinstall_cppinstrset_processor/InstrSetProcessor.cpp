/*
 * The three operations share one helper that throws and differ just in the operation name they
 * pass to it. They throw before looking at their arguments, so no folder is touched and no
 * component is processed.
 */
#include "qvinstall_cppinstrset_processor/InstrSetProcessor.h"

#include "qvinstall_cppinstrset_processor/InstrsetProcessorException.h"

namespace install::cppinstrset {
namespace {

// The operation name goes in as the fourth argument, the location. InstallerException builds
// what() from the primary and secondary messages alone, so a handler that wants to report the
// operation has to read the location as well.
[[noreturn]] void throwNotAvailable(const char* operation) {
  throw processor::InstrsetProcessorException("", "Instruction-set processing is not available in this build", "",
                                              operation);
}

}  // namespace

InstrSetProcessor::InstrSetProcessor() = default;

InstrSetProcessor::~InstrSetProcessor() = default;

void InstrSetProcessor::installComponents(const install::component_api::ComponentToInstallData&, const std::u16string&,
                                          const std::u16string&) {
  throwNotAvailable("install::cppinstrset::InstrSetProcessor::installComponents");
}

void InstrSetProcessor::installFromDownloadFolder(const install::component_api::ComponentToInstallData&,
                                                  const std::u16string&, const std::u16string&, const std::u16string&) {
  throwNotAvailable("install::cppinstrset::InstrSetProcessor::installFromDownloadFolder");
}

void InstrSetProcessor::downloadComponents(const install::component_api::ComponentToInstallData&,
                                           const std::u16string&) {
  throwNotAvailable("install::cppinstrset::InstrSetProcessor::downloadComponents");
}

}  // namespace install::cppinstrset
