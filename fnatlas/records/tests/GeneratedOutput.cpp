#include "fnatlas/records/tests/GeneratedOutput.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fnatlas/records/GeneratedTextCounters.h"

namespace fnatlas::testing {

GeneratedOutput::GeneratedOutput() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fnatlas-generated-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder";
  }
  folder_ = pattern;
  options_.moduleName = "demo";
  options_.implNamespace = "NS";
  options_.outputDirectory = folder_.string();
  options_.jsonPath = (folder_ / "out.json").string();
  streams_.open(options_);
  resetGeneratedTextCountersForTesting();
}

GeneratedOutput::~GeneratedOutput() {
  if (!closed_) {
    streams_.close();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string GeneratedOutput::file(const std::string& name) {
  if (!closed_) {
    streams_.close();
    closed_ = true;
  }
  std::ifstream in(folder_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
