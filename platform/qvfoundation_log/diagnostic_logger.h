#pragma once

#include "qvfoundation_log/qvfoundation_log_export.h"

#include <boost/log/attributes/constant.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_channel_logger.hpp>
#include <memory>
#include <string>
#include <vector>

/// Diagnostic logger channels of the foundation library, feeding Boost.Log records.
namespace foundation::log {

/// Severity of a diagnostic record; larger values are more severe.
using severity_type = unsigned int;

namespace detail {

/// Registers, once per process, a sink that takes no record: Boost.Log prints every record to standard output
/// while no sink is registered, and diagnostics belong to the sinks the program sets up. Every logger calls it,
/// so each library that logs depends on this one (also where linking drops libraries it sees no symbol of).
QVFOUNDATION_LOG_EXPORT void keepQuietDefaultSink();

}  // namespace detail

/// One named channel. Each record carries the attributes "Channel" (std::string) and
/// "Severity" (`severity_type`); whether a record is written is decided by the Boost.Log core's
/// filter and sinks, which belong to the program.
template <class CharT>
class basic_diagnostic_logger {
  static_assert(std::is_same_v<CharT, char>, "only 8-bit channels are provided");

 public:
  /// A logger on the channel `channel`.
  explicit basic_diagnostic_logger(std::string channel)
      : m_channel((detail::keepQuietDefaultSink(), channel)),
        m_source(boost::log::keywords::channel = std::move(channel)) {}

  /// The channel name.
  const std::string& channel() const noexcept { return m_channel; }

  /// True when a record of this severity would be written.
  bool accepts(severity_type severity) const {
    return static_cast<bool>(m_source.open_record(boost::log::keywords::severity = severity));
  }

  /// Writes one record made of `parts` streamed in order, when the channel accepts the severity.
  template <class... Parts>
  void log(severity_type severity, const Parts&... parts) const {
    boost::log::record record = m_source.open_record(boost::log::keywords::severity = severity);
    if (record) {
      boost::log::basic_record_ostream<CharT> stream(record);
      (stream << ... << parts);
      stream.flush();
      m_source.push_record(std::move(record));
    }
  }

 private:
  std::string m_channel;
  mutable boost::log::sources::severity_channel_logger_mt<severity_type, std::string> m_source;
};

/// One record seen by a `RecordCapture`.
struct CapturedRecord {
  std::string channel;
  severity_type severity = 0;
  std::string message;
};

/// Collects every diagnostic record written while it exists (for tests).
class QVFOUNDATION_LOG_EXPORT RecordCapture {
 public:
  RecordCapture();
  ~RecordCapture();
  RecordCapture(const RecordCapture&) = delete;
  RecordCapture& operator=(const RecordCapture&) = delete;

  /// The records captured so far, in order.
  std::vector<CapturedRecord> records() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace foundation::log
