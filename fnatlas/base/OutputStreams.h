#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "fnatlas/base/OutputFile.h"
#include "support/SafeFileWriter.h"

namespace fnatlas {

struct Options;

/// Makes the stream of one output: a discarding stream for an empty path, else a formatted or a plain file.
///
/// A formatted file, and a plain one with `WhenUnchanged::Keep`, whose text did not change keeps its time stamp, so
/// build tools see nothing to redo. A plain file that cannot be created is fatal error SYSTEM_IO_ERROR
/// ("Cannot create file: " + path).
std::unique_ptr<OutputFile> createOutputFile(const std::string& path, bool formatted,
                                             support::WhenUnchanged whenUnchanged = support::WhenUnchanged::Keep);

/// The output streams of one run: the JSON document, microservice_impl.cpp/.hpp, generated_source.mk and the
/// extra generated sources by path. An output that is not wanted is a stream that discards everything.
///
/// A default-constructed set holds no streams; every file is complete only once the set is closed. A set
/// destroyed without close() (a failed run) leaves the previous outputs in place.
class OutputStreams {
 public:
  OutputStreams() = default;
  OutputStreams(OutputStreams&& other) noexcept = default;
  OutputStreams& operator=(OutputStreams&& other) noexcept = default;
  OutputStreams(const OutputStreams&) = delete;
  OutputStreams& operator=(const OutputStreams&) = delete;
  ~OutputStreams() = default;

  /// Opens the four streams from the options and writes the head of the make fragment.
  ///
  /// The JSON document goes to -oj unless -o is given; the other three files lie in -ocdir when it is given.
  void open(const Options& options);

  /// Writes the tail of the make fragment, then completes the extra sources and the mk, hpp, cpp, dependency and JSON
  /// files:
  /// each is written to its temporary file and synced, and only then are they all renamed into place. A file that
  /// cannot be written is fatal error SYSTEM_IO_ERROR ("Cannot create file: " + path), and leaves every file of the
  /// set as it was. A set that holds no streams writes nothing.
  void close();

  /// The stream of an extra generated source, opened as a formatted file on the first request for the path;
  /// an empty path gives a discarding stream. The stream stays open until the set is closed.
  std::ostream& getSourceStream(const std::string& path);

  /// The stream of the run's make dependency file, opened on the first request as a plain file that keeps its time
  /// stamp when its text did not change; an empty path gives a discarding stream. It is completed with the other
  /// files of the set.
  std::ostream& getDependencyStream(const std::string& path);

  /// The JSON document stream.
  std::ostream& jsonStream() { return orDiscard(json_); }
  /// The microservice_impl.cpp stream.
  std::ostream& cppStream() { return orDiscard(cpp_); }
  /// The microservice_impl.hpp stream.
  std::ostream& hppStream() { return orDiscard(hpp_); }
  /// The generated_source.mk stream.
  std::ostream& mkStream() { return orDiscard(mk_); }

 private:
  /// The stream, or a process-wide discarding stream while the set holds none.
  static std::ostream& orDiscard(const std::unique_ptr<OutputFile>& stream);

  std::unique_ptr<OutputFile> json_;
  std::unique_ptr<OutputFile> cpp_;
  std::unique_ptr<OutputFile> hpp_;
  std::unique_ptr<OutputFile> mk_;
  std::unique_ptr<OutputFile> dependencies_;
  std::map<std::string, std::unique_ptr<OutputFile>> extraSources_;
};

}  // namespace fnatlas
