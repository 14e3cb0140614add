#include <gtest/gtest.h>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestProvider.h"
#include "installer/file_manifest/tests/ManifestTestSupport.h"

namespace install::file_manifest {
namespace {

class QuietLogTest : public manifest_test::ManifestFolderTest {};

// This program links only the manifest library and sets up no log sink: what the library logs stays off the
// program's standard output.
TEST_F(QuietLogTest, RecordsNeverReachStandardOutput) {
  std::string text = manifest_test::kFullRecordText;
  text.replace(text.find("PLACEHOLDER"), 11, "1");
  manifest_test::writeText(manifestPath("edited"), text);
  ::testing::internal::CaptureStdout();
  EXPECT_THROW(FileManifestProvider().getFileManifest(folder("edited")), FileManifestChecksumMismatchException);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace install::file_manifest
