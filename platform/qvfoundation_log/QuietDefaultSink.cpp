#include <boost/log/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>

#include "qvfoundation_log/diagnostic_logger.h"

namespace foundation::log::detail {
namespace {

class DiscardingBackend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
 public:
  void consume(const boost::log::record_view&) {}
};

// With no other sink a channel then accepts no record.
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

}  // namespace

void keepQuietDefaultSink() {
  // Built before the first logger is complete, so it is removed only after the loggers made since are gone.
  static const QuietDefaultSink sink;
}

}  // namespace foundation::log::detail
