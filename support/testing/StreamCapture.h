#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace support::testing {

/// Collects what is written to a stream (`std::cout`, `std::cerr`) while it lives, then gives the stream back its
/// own buffer.
class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream);
  ~StreamCapture();
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  /// Everything written so far.
  std::string text() const;

 private:
  std::ostream& stream_;
  std::ostringstream captured_;
  std::streambuf* previous_;
};

}  // namespace support::testing
