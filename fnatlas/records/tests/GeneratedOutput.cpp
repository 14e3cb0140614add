/*
 * Gives a test an output folder with open streams for generated files, and reads those files back.
 * Writing comes first: the first file() or makeFragmentLines() call closes the streams, and
 * closed_ keeps later calls and the destructor from closing them again.
 */
#include "fnatlas/records/tests/GeneratedOutput.h"

#include <sstream>

#include <gtest/gtest.h>

#include "fnatlas/records/GeneratedTextCounters.h"

namespace fnatlas::testing {

GeneratedOutput::GeneratedOutput() : folder_("fnatlas-generated-") {
  options_.moduleName = "demo";
  options_.implNamespace = "NS";
  options_.outputDirectory = folder_.path().string();
  options_.jsonPath = folder_.file("out.json");
  streams_.open(options_);
  // The counters live outside this object, so without a reset file numbers would continue from the
  // previous test.
  resetGeneratedTextCountersForTesting();
}

GeneratedOutput::~GeneratedOutput() {
  if (!closed_) {
    streams_.close();
  }
}

std::string GeneratedOutput::file(const std::string& name) {
  if (!closed_) {
    streams_.close();
    closed_ = true;
  }
  return support::testing::readText(folder_ / name);
}

std::vector<std::string> GeneratedOutput::makeFragmentLines() {
  std::istringstream text(file("generated_source.mk"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (line.starts_with("FNATLAS_GENERATED_HDR += ") || line.starts_with("FNATLAS_GENERATED_SRC += ")) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace fnatlas::testing
