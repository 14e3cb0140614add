#include "fnatlas/records/Records.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FullRecords.h"

namespace fnatlas {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::dumpRecords;
using testing::makeFullRecords;

class RecordsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "records-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  static std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  /// The message of the std::runtime_error that reading `file` throws; "" when it reads.
  static std::string readFailure(const std::string& file) {
    try {
      Records::readFromFile(file);
      return {};
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  }

  /// The names in the folder, to see that no temporary file is left behind.
  std::vector<std::string> folderContents() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(RecordsFileTest, FullRecordsReadBackIdentically) {
  const Records written = makeFullRecords();
  written.writeToFile(path("full.fnd"));
  const Records read = Records::readFromFile(path("full.fnd"));

  Records expected = written;
  expected.usesFeatureControl = false;  // not archived
  EXPECT_EQ(dumpRecords(read).toStyledString(), dumpRecords(expected).toStyledString());
  EXPECT_FALSE(read.usesFeatureControl);

  // Optionals keep both states; one holding false stays engaged.
  const BuiltinInfo& full = *read.builtinInfos.find(BuiltinInfo("pkg.fn", {}));
  EXPECT_EQ(full.documented, std::optional<bool>(false));
  EXPECT_FALSE(read.builtinInfos.find(BuiltinInfo("plain", {}))->documented.has_value());
  const BuiltinDominantType& type = full.dominantTypes.at("double");
  EXPECT_EQ(type.full, std::optional<bool>(false));
  EXPECT_EQ(type.visibilityInPackage, std::optional<PackageScope>(PackageScope::LegacyPath));
  EXPECT_FALSE(full.dominantTypes.at("single").visibilityInPackage.has_value());
  ASSERT_EQ(type.variants.size(), 2u);
  const BuiltinVariant& empty = *type.variants.begin();
  EXPECT_FALSE(empty.mayThrowErrors.has_value());
  EXPECT_TRUE(empty.isDefaultDefault);
  const BuiltinVariant& variant = *type.variants.rbegin();
  EXPECT_EQ(variant.returnTypes, std::optional<std::vector<std::string>>(std::vector<std::string>{}));
  EXPECT_TRUE(variant.hasImplementationHeader);
  EXPECT_EQ(variant.location, qv_libtooling::SourceLocation("impl.cpp", 10, 3));
  const auto& functions = read.ozkObjects.at("Shape").getVariants().rbegin()->getIndexingFunctions();
  EXPECT_TRUE(functions.at(ozkIndexing::ParenReference).begin()->getNoexcept());
  EXPECT_EQ(functions.at(ozkIndexing::FromParenAssignment).size(), 2u);
  EXPECT_THAT(read.dynamicNamespaces, ElementsAre("", "pkg.dynamic"));
  EXPECT_EQ(read.performanceData.at("impl.cpp").duration, 1234567890123);

  // Writing what was read gives the same bytes: nothing archived is lost.
  read.writeToFile(path("again.fnd"));
  EXPECT_EQ(readBytes(path("again.fnd")), readBytes(path("full.fnd")));
  EXPECT_THAT(folderContents(), ElementsAre("again.fnd", "full.fnd"));
}

TEST_F(RecordsFileTest, DefaultRecordsReadBackAsDefault) {
  Records records;
  records.usesFeatureControl = true;
  records.writeToFile(path("empty.fnd"));
  const Records read = Records::readFromFile(path("empty.fnd"));
  EXPECT_EQ(dumpRecords(read), dumpRecords(Records()));
}

TEST(RecordsTest, FeatureControlComesFromBuiltinsOrNamespaceFunctions) {
  EXPECT_FALSE(Records().hasFeatureControl());
  EXPECT_TRUE(makeFullRecords().hasFeatureControl());

  Records namespaceFunctionOnly;
  namespaceFunctionOnly.namespaceFunctions.insert(KRegInfo("pkg.plain", PackageScope::Public, ""));
  EXPECT_FALSE(namespaceFunctionOnly.hasFeatureControl());
  namespaceFunctionOnly.namespaceFunctions.insert(KRegInfo("pkg.switched", PackageScope::Public, "feature.y"));
  EXPECT_TRUE(namespaceFunctionOnly.hasFeatureControl());

  Records builtinOnly = makeFullRecords();
  builtinOnly.namespaceFunctions.clear();
  EXPECT_TRUE(builtinOnly.hasFeatureControl());
}

TEST_F(RecordsFileTest, FileErrorsNameThePath) {
  EXPECT_EQ(readFailure(path("missing.fnd")), "Unable to open file: " + path("missing.fnd"));

  writeBytes(path("text.fnd"), "not a data file\n");
  writeBytes(path("zero.fnd"), "");
  for (const std::string& name : {"text.fnd", "zero.fnd"}) {
    EXPECT_EQ(readFailure(path(name)), "Unable to parse file: " + path(name));
  }
  EXPECT_EQ(readFailure(folder_.string()), "Unable to parse file: " + folder_.string());

  const auto createFailure = [](const std::string& file) -> std::string {
    try {
      makeFullRecords().writeToFile(file);
      return {};
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  };
  const std::string inMissingFolder = path("no/such/folder.fnd");
  EXPECT_EQ(createFailure(inMissingFolder), "Unable to create file: " + inMissingFolder);
  fs::create_directory(path("folder.fnd"));
  EXPECT_EQ(createFailure(path("folder.fnd")), "Unable to create file: " + path("folder.fnd"));
  EXPECT_THAT(folderContents(), ElementsAre("folder.fnd", "text.fnd", "zero.fnd"));
}

TEST_F(RecordsFileTest, DamagedFilesReadOrFailWithTheParseError) {
  makeFullRecords().writeToFile(path("good.fnd"));
  const std::string good = readBytes(path("good.fnd"));
  const std::string damaged = path("damaged.fnd");
  const std::string parseError = "Unable to parse file: " + damaged;

  for (std::size_t length = 0; length < good.size(); ++length) {
    writeBytes(damaged, good.substr(0, length));
    const std::string failure = readFailure(damaged);
    ASSERT_TRUE(failure.empty() || failure == parseError) << "length " << length << ": " << failure;
  }

  std::mt19937 random(20261221);
  std::uniform_int_distribution<std::size_t> position(0, good.size() * 8 - 1);
  for (int flip = 0; flip < 400; ++flip) {
    std::string bytes = good;
    const std::size_t bit = position(random);
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
    writeBytes(damaged, bytes);
    const std::string failure = readFailure(damaged);
    ASSERT_TRUE(failure.empty() || failure == parseError) << "bit " << bit << ": " << failure;
  }
}

TEST_F(RecordsFileTest, HugeLengthIsRejectedBeforeAllocating) {
  makeFullRecords().writeToFile(path("good.fnd"));
  std::string bytes = readBytes(path("good.fnd"));
  const std::string name("\x06\0\0\0\0\0\0\0pkg.fn", 14);
  const std::size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 5] = 1;  // a length of 2^40 + 6 bytes
  writeBytes(path("huge.fnd"), bytes);
  EXPECT_EQ(readFailure(path("huge.fnd")), "Unable to parse file: " + path("huge.fnd"));
}

}  // namespace
}  // namespace fnatlas
