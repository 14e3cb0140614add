/*
 * Accepts only products that have file associations, and otherwise changes nothing on this
 * platform. The product id is checked once, on construction, so an existing object always holds a
 * supported id.
 */
#include "registration/commands/SetFileAssociations.h"

#include <set>
#include <stdexcept>

#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {
namespace {

// The products that come with file associations.
const std::set<unsigned long> kProductsWithFileAssociations = {4, 8, 16};

}  // namespace

SetFileAssociations::SetFileAssociations(const registration::utility::Options& options, unsigned long productId)
    : m_options(options), m_productId(productId) {
  // An id of 8 passes, while 5 throws. Because the throw leaves the constructor, no object comes
  // into being, and callers must be ready for that before execute is ever reached.
  if (!kProductsWithFileAssociations.contains(productId)) {
    throw std::runtime_error(
        "Exception occured while setting file associations: Selected product does not have support for file "
        "associations.");
  }
}

SetFileAssociations::~SetFileAssociations() = default;

void SetFileAssociations::execute() const {
  // There are no file associations here, so the answer changes nothing.
  static_cast<void>(m_options.getSkipOSCommands());
}

void SetFileAssociations::undo() const {}

void SetFileAssociations::registerWrapper() const {}

void SetFileAssociations::unregisterWrapper() const {}

void SetFileAssociations::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
