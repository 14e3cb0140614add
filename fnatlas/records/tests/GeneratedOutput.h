#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "support/testing/ScratchFolder.h"

namespace fnatlas::testing {

/// Output streams of a module opened in a fresh temporary -ocdir folder, with the generator counters reset; the
/// generated files are read back once the streams are closed.
class GeneratedOutput {
 public:
  GeneratedOutput();
  ~GeneratedOutput();
  GeneratedOutput(const GeneratedOutput&) = delete;
  GeneratedOutput& operator=(const GeneratedOutput&) = delete;

  OutputStreams& streams() { return streams_; }
  /// Module "demo", namespace "NS", -ocdir the temporary folder, -oj "out.json" in it.
  const Options& options() const { return options_; }
  /// The text of a file in the folder; the first call closes the streams.
  std::string file(const std::string& name);
  /// The "FNATLAS_GENERATED_HDR += " and "FNATLAS_GENERATED_SRC += " lines of the make fragment.
  std::vector<std::string> makeFragmentLines();

 private:
  support::testing::ScratchFolder folder_;
  Options options_;
  OutputStreams streams_;
  bool closed_ = false;
};

}  // namespace fnatlas::testing
