#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace fnatlas {

struct Options;

/// Makes the stream of one output: a discarding stream for an empty path, else a formatted or a plain file.
///
/// A plain file that cannot be created is fatal error SYSTEM_IO_ERROR ("Cannot create file: " + path).
std::unique_ptr<std::ostream> createOutputFile(const std::string& path, bool formatted);

/// The output streams of one run: the JSON document, microservice_impl.cpp/.hpp, generated_source.mk and the
/// extra generated sources by path. An output that is not wanted is a stream that discards everything.
///
/// A default-constructed set holds no streams; every file is complete only once the set is closed.
class OutputStreams {
public:
  OutputStreams() = default;
  OutputStreams(OutputStreams&& other) noexcept = default;
  OutputStreams& operator=(OutputStreams&& other) noexcept;
  OutputStreams(const OutputStreams&) = delete;
  OutputStreams& operator=(const OutputStreams&) = delete;
  /// Closes the set.
  ~OutputStreams();

  /// Opens the four streams from the options and writes the head of the make fragment.
  ///
  /// The JSON document goes to -oj unless -o is given; the other three files lie in -ocdir when it is given.
  void open(const Options& options);

  /// Writes the tail of the make fragment, then closes the extra sources and the mk, hpp, cpp and JSON streams.
  /// A set that holds no streams writes nothing.
  void close();

  /// The stream of an extra generated source, opened as a formatted file on the first request for the path;
  /// an empty path gives a discarding stream. The stream stays open until the set is closed.
  std::ostream& getSourceStream(const std::string& path);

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
  static std::ostream& orDiscard(const std::unique_ptr<std::ostream>& stream);

  std::unique_ptr<std::ostream> json_;
  std::unique_ptr<std::ostream> cpp_;
  std::unique_ptr<std::ostream> hpp_;
  std::unique_ptr<std::ostream> mk_;
  std::map<std::string, std::unique_ptr<std::ostream>> extraSources_;
};

} // namespace fnatlas
