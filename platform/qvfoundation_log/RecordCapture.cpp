/*
 * Collects log records in memory so that tests can inspect them. Constructing a `RecordCapture`
 * registers a sink with the Boost.Log core, which passes accepted records to the backend;
 * destroying it removes that sink. Readers receive a copy of the list.
 */
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <mutex>

#include "qvfoundation_log/diagnostic_logger.h"

namespace foundation::log {
namespace {

class CaptureBackend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
 public:
  void consume(const boost::log::record_view& record) {
    CapturedRecord captured;
    if (auto channel = boost::log::extract<std::string>("Channel", record)) {
      captured.channel = *channel;
    }
    // An attribute that is absent or of another type leaves the field at its default, here 0, and
    // the record is still kept.
    if (auto severity = boost::log::extract<severity_type>("Severity", record)) {
      captured.severity = *severity;
    }
    if (auto message = boost::log::extract<std::string>("Message", record)) {
      captured.message = *message;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    records.push_back(std::move(captured));
  }

  // Guards `records`: the front end serializes calls to `consume`, but `records()` reads the list
  // without going through it.
  mutable std::mutex mutex;
  std::vector<CapturedRecord> records;
};

}  // namespace

struct RecordCapture::State {
  boost::shared_ptr<CaptureBackend> backend = boost::make_shared<CaptureBackend>();
  boost::shared_ptr<boost::log::sinks::synchronous_sink<CaptureBackend>> sink =
      boost::make_shared<boost::log::sinks::synchronous_sink<CaptureBackend>>(backend);
};

RecordCapture::RecordCapture() : m_state(std::make_unique<State>()) {
  boost::log::core::get()->add_sink(m_state->sink);
}

RecordCapture::~RecordCapture() { boost::log::core::get()->remove_sink(m_state->sink); }

std::vector<CapturedRecord> RecordCapture::records() const {
  // Held until the copy is made, so a record arriving from another thread cannot change the list
  // meanwhile.
  const std::lock_guard<std::mutex> lock(m_state->backend->mutex);
  return m_state->backend->records;
}

}  // namespace foundation::log
