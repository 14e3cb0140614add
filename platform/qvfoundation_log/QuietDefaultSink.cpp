#include <boost/log/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>

namespace foundation::log {
namespace {

// Boost.Log prints every record to standard output while no sink is registered. Diagnostics
// belong to the sinks the program sets up, so a sink that takes nothing is registered while the
// library is loaded: with no other sink a channel then accepts no record.
class DiscardingBackend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
 public:
  void consume(const boost::log::record_view&) {}
};

class QuietDefaultSink {
 public:
  QuietDefaultSink() : m_sink(boost::make_shared<boost::log::sinks::synchronous_sink<DiscardingBackend>>()) {
    m_sink->set_filter([](const boost::log::attribute_value_set&) { return false; });
    boost::log::core::get()->add_sink(m_sink);
  }
  ~QuietDefaultSink() { boost::log::core::get()->remove_sink(m_sink); }

 private:
  boost::shared_ptr<boost::log::sinks::synchronous_sink<DiscardingBackend>> m_sink;
};

const QuietDefaultSink g_quietDefaultSink;

}  // namespace
}  // namespace foundation::log
