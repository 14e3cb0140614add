#include <boost/log/core.hpp>
#include <string>
#include <vector>

// Built with hidden visibility but without a deliverable's version script and links: the instantiation of a
// standard library template for an exported type is exported, and it logs through Boost.Log without the log stand-in.
namespace delivery::testing {

struct [[gnu::visibility("default")]] Name {
  std::string text;
};

}  // namespace delivery::testing

template class std::vector<delivery::testing::Name>;

namespace delivery::testing {

[[gnu::visibility("default")]] void enableLogging(bool enabled) {
  boost::log::core::get()->set_logging_enabled(enabled);
}

}  // namespace delivery::testing
