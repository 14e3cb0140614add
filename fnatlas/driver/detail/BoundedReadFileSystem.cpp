/*
 * Provides a file system that reads a file completely, through the bounded reader, at the moment
 * it is opened. Only opening is overridden; other requests go through the proxy to the real file
 * system. The opened file then answers from the status and content taken at that point.
 */
#include "fnatlas/driver/detail/BoundedReadFileSystem.h"

#include <memory>
#include <string>
#include <utility>

#include <llvm/Support/MemoryBuffer.h>

#include "support/BoundedFileRead.h"

namespace fnatlas::detail {
namespace {

// A file whose content has already been read.
class ReadFile final : public llvm::vfs::File {
 public:
  ReadFile(llvm::vfs::Status status, std::string content) : status_(std::move(status)), content_(std::move(content)) {}

  llvm::ErrorOr<llvm::vfs::Status> status() override { return status_; }

  llvm::ErrorOr<std::unique_ptr<llvm::MemoryBuffer>> getBuffer(const llvm::Twine& name, int64_t /*fileSize*/,
                                                               bool /*requiresNullTerminator*/,
                                                               bool /*isVolatile*/) override {
    // The copy has its own terminator and stays valid after this file object is gone.
    return llvm::MemoryBuffer::getMemBufferCopy(content_, name);
  }

  // No descriptor is held, so there is nothing to release.
  std::error_code close() override { return {}; }

 private:
  llvm::vfs::Status status_;
  std::string content_;
};

class BoundedReadFileSystem final : public llvm::vfs::ProxyFileSystem {
 public:
  BoundedReadFileSystem() : ProxyFileSystem(llvm::vfs::getRealFileSystem()) {}

  llvm::ErrorOr<std::unique_ptr<llvm::vfs::File>> openFileForRead(const llvm::Twine& path) override {
    // A path without a status fails here, before any content is read.
    llvm::ErrorOr<llvm::vfs::Status> status = ProxyFileSystem::status(path);
    if (!status) {
      return status.getError();
    }
    support::BoundedRead file = support::readFileBounded(path.str());
    // A failed bounded read becomes the error of the open, so the caller never gets partial
    // content.
    if (!file.ok()) {
      return file.error;
    }
    return std::make_unique<ReadFile>(std::move(*status), std::move(file.content));
  }
};

}  // namespace

llvm::IntrusiveRefCntPtr<llvm::vfs::FileSystem> makeBoundedReadFileSystem() {
  return llvm::makeIntrusiveRefCnt<BoundedReadFileSystem>();
}

}  // namespace fnatlas::detail
