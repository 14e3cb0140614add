/*
 * Creates the output streams of a run and closes them in a fixed order. Opening closes the
 * previous set, then gives each output a file or a discarding buffer, so writers need no check for
 * unwanted outputs. Closing, which destruction and move assignment also go through, finishes the
 * make fragment before releasing the streams.
 */
#include "fnatlas/driver/OutputStreams.h"

#include <utility>

#include "fnatlas/driver/MakeFragment.h"
#include "fnatlas/driver/Options.h"
#include "fnatlas/driver/detail/AtomicFileBuffer.h"
#include "fnatlas/driver/detail/BufOwningOStream.h"
#include "fnatlas/driver/detail/NullBuffer.h"
#include "fnatlas/records/ReportError.h"
#include "qv_libtooling/FormattingStreamBuf.h"

namespace fnatlas {

std::unique_ptr<std::ostream> createOutputFile(const std::string& path, bool formatted) {
  if (path.empty()) {
    return std::make_unique<detail::BufOwningOStream>(std::make_unique<detail::NullBuffer>());
  }
  if (formatted) {
    return std::make_unique<detail::BufOwningOStream>(std::make_unique<qv_libtooling::FormattingStreamBuf>(path));
  }
  auto file = std::make_unique<detail::AtomicFileBuffer>(path);
  if (!file->isOpen()) {
    reportError(SYSTEM_IO_ERROR, "", "Cannot create file: " + path);
  }
  return std::make_unique<detail::BufOwningOStream>(std::move(file));
}

OutputStreams& OutputStreams::operator=(OutputStreams&& other) noexcept {
  if (this != &other) {
    // Moving the members alone would destroy the old make stream without its tail, so the old set
    // is closed first.
    close();
    json_ = std::move(other.json_);
    cpp_ = std::move(other.cpp_);
    hpp_ = std::move(other.hpp_);
    mk_ = std::move(other.mk_);
    extraSources_ = std::move(other.extraSources_);
  }
  return *this;
}

OutputStreams::~OutputStreams() { close(); }

void OutputStreams::open(const Options& options) {
  close();
  const std::string& directory = options.outputDirectory;
  // "out" gives "out/microservice_impl.cpp"; an empty directory must stay empty, or the file would
  // land in the root directory.
  const auto inDirectory = [&](const char* name) { return directory.empty() ? std::string() : directory + name; };
  json_ = createOutputFile(options.dataFile.empty() ? options.jsonPath : std::string(), false);
  cpp_ = createOutputFile(inDirectory("/microservice_impl.cpp"), true);
  hpp_ = createOutputFile(inDirectory("/microservice_impl.hpp"), true);
  mk_ = createOutputFile(inDirectory("/generated_source.mk"), false);
  writeMakeFragmentHead(*mk_);
}

void OutputStreams::close() {
  // The reset below leaves this null, so a second close, or closing a moved-from set, writes no
  // second tail.
  if (mk_) {
    writeMakeFragmentTail(*mk_);
  }
  extraSources_.clear();
  mk_.reset();
  hpp_.reset();
  cpp_.reset();
  json_.reset();
}

std::ostream& OutputStreams::getSourceStream(const std::string& path) {
  // The map owns streams through pointers, so returned references survive later insertions.
  std::unique_ptr<std::ostream>& stream = extraSources_[path];
  if (!stream) {
    stream = createOutputFile(path, true);
  }
  return *stream;
}

std::ostream& OutputStreams::orDiscard(const std::unique_ptr<std::ostream>& stream) {
  if (stream) {
    return *stream;
  }
  // The buffer is declared before the stream that points to it, so it is also destroyed after it.
  static detail::NullBuffer discard;
  static std::ostream discarding(&discard);
  return discarding;
}

} // namespace fnatlas
