#include "support/testing/StreamCapture.h"

namespace support::testing {

StreamCapture::StreamCapture(std::ostream& stream) : stream_(stream), previous_(stream.rdbuf(captured_.rdbuf())) {}

StreamCapture::~StreamCapture() { stream_.rdbuf(previous_); }

std::string StreamCapture::text() const { return captured_.str(); }

}  // namespace support::testing
