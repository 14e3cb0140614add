#include "fnatlas/base/OutputStreams.h"

#include <optional>
#include <utility>
#include <vector>

#include "fnatlas/base/MakeFragment.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/detail/NullBuffer.h"
#include "qv_libtooling/FormattingStreamBuf.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileBuf.h"

namespace fnatlas {

namespace {

[[noreturn]] void reportCannotCreate(const std::string& path) {
  reportError(SYSTEM_IO_ERROR, "", "Cannot create file: " + support::escapeControlCharacters(path));
}

}  // namespace

std::unique_ptr<OutputFile> createOutputFile(const std::string& path, bool formatted,
                                             support::WhenUnchanged whenUnchanged) {
  if (path.empty()) {
    return std::make_unique<OutputFile>(std::make_unique<detail::NullBuffer>(), path, nullptr, nullptr);
  }
  if (formatted) {
    auto buffer = std::make_unique<qv_libtooling::FormattingStreamBuf>(path);
    auto* formattedBuffer = buffer.get();
    // The writer is made only when the run's files are committed: a formatted file is not checked when it is opened.
    auto staged = std::make_shared<std::optional<support::SafeFileWriter>>();
    return std::make_unique<OutputFile>(
        std::move(buffer), path,
        [formattedBuffer, staged]() -> support::SafeFileWriter* {
          if (!*staged) {
            // A file that already holds the text (scan durations aside) is left out of the run's commit.
            if (formattedBuffer->fileHoldsText()) {
              formattedBuffer->discard();
              return nullptr;
            }
            staged->emplace(formattedBuffer->path());
            (*staged)->write(formattedBuffer->text());
          }
          return &**staged;
        },
        [formattedBuffer] { formattedBuffer->discard(); });
  }
  auto buffer = std::make_unique<support::SafeFileBuf>(path, whenUnchanged);
  if (!buffer->ok()) {
    reportCannotCreate(path);
  }
  auto* fileBuffer = buffer.get();
  // An uncommitted buffer removes its temporary file itself.
  return std::make_unique<OutputFile>(
      std::move(buffer), path, [fileBuffer] { return &fileBuffer->flushToWriter(); }, nullptr);
}

void OutputStreams::open(const Options& options) {
  close();
  const std::string& directory = options.outputDirectory;
  const auto inDirectory = [&](const char* name) { return directory.empty() ? std::string() : directory + name; };
  // The JSON document is the link rule's target: its time stamp moves on every run, as a compiler's object file's
  // does (an unchanged document is only touched).
  json_ = createOutputFile(options.dataFile.empty() ? options.jsonPath : std::string(), false,
                           support::WhenUnchanged::Touch);
  cpp_ = createOutputFile(inDirectory("/microservice_impl.cpp"), true);
  hpp_ = createOutputFile(inDirectory("/microservice_impl.hpp"), true);
  mk_ = createOutputFile(inDirectory("/generated_source.mk"), false);
  writeMakeFragmentHead(*mk_);
}

void OutputStreams::close() {
  if (mk_) {
    writeMakeFragmentTail(*mk_);
  }
  std::vector<support::SafeFileWriter*> writers;
  const auto collect = [&writers](const std::unique_ptr<OutputFile>& file) {
    if (support::SafeFileWriter* writer = file ? file->writer() : nullptr) {
      writers.push_back(writer);
    }
  };
  for (const auto& [path, source] : extraSources_) {
    collect(source);
  }
  for (const std::unique_ptr<OutputFile>* file : {&mk_, &hpp_, &cpp_, &dependencies_, &json_}) {
    collect(*file);
  }
  // Every file is written and synced before the first one is replaced, so a run that fails changes none.
  if (const support::SafeFileWriter* failed = support::commitTogether(writers)) {
    reportCannotCreate(failed->target().string());
  }
  extraSources_.clear();
  mk_.reset();
  hpp_.reset();
  cpp_.reset();
  dependencies_.reset();
  json_.reset();
}

std::ostream& OutputStreams::getSourceStream(const std::string& path) {
  std::unique_ptr<OutputFile>& stream = extraSources_[path];
  if (!stream) {
    stream = createOutputFile(path, true);
  }
  return *stream;
}

std::ostream& OutputStreams::getDependencyStream(const std::string& path) {
  if (!dependencies_) {
    dependencies_ = createOutputFile(path, false, support::WhenUnchanged::Keep);
  }
  return *dependencies_;
}

std::ostream& OutputStreams::orDiscard(const std::unique_ptr<OutputFile>& stream) {
  if (stream) {
    return *stream;
  }
  static detail::NullBuffer discard;
  static std::ostream discarding(&discard);
  return discarding;
}

}  // namespace fnatlas
