/*
 * Writes records to data files, reads them back and checks the failures on the way.
 * makeFullRecords supplies the content; a good file's bytes are then cut short, flipped or given
 * newer class versions, and readFailure turns the outcome into a message that can be compared. A
 * damaged file that does not read has to give a parse error naming its path. Tests that need a
 * process-wide limit fork a child and judge its exit code, since the limit would otherwise stay on
 * for the remaining tests.
 */
#include "fnatlas/records/Records.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/records/detail/OptionalSerialization.h"
#include "fnatlas/records/detail/RecordsArchive.h"
#include "fnatlas/records/tests/ClassVersionOffsets.h"
#include "fnatlas/records/tests/FullRecords.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScratchFolder.h"

namespace fnatlas {
namespace {

namespace fs = std::filesystem;
using testing::dumpRecords;
using ::testing::ElementsAre;
using testing::makeFullRecords;

class RecordsFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }

  static std::string readBytes(const std::string& file) { return support::testing::readText(file); }
  static void writeBytes(const std::string& file, const std::string& bytes) {
    support::testing::writeText(file, bytes);
  }

  /// The message of the std::runtime_error that reading `file` throws; "" when it reads.
  static std::string readFailure(const std::string& file) {
    // std::runtime_error is the one type turned into text; anything else, such as std::bad_alloc,
    // escapes and fails the calling test.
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
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, while the tests compare against fixed lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  support::testing::ScratchFolder folder_{"records-test-"};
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
  // An empty list is still a value: it must not come back as a missing one.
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
  // Set so that the comparison with default records also shows that the flag is not stored.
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
  // With the namespace functions gone, the answer has to come from a builtin's feature.
  builtinOnly.namespaceFunctions.clear();
  EXPECT_TRUE(builtinOnly.hasFeatureControl());
}

TEST_F(RecordsFileTest, FileErrorsNameThePath) {
  // A file that cannot be opened and one that opens but holds no records give different messages;
  // a folder belongs to the second kind.
  EXPECT_EQ(readFailure(path("missing.fnd")), "Unable to open file: " + path("missing.fnd"));

  writeBytes(path("text.fnd"), "not a data file\n");
  writeBytes(path("zero.fnd"), "");
  for (const std::string& name : {"text.fnd", "zero.fnd"}) {
    EXPECT_EQ(readFailure(path(name)), "Unable to parse file: " + path(name));
  }
  EXPECT_EQ(readFailure(folder_.path().string()), "Unable to parse file: " + folder_.path().string());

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
  // A folder already standing at the target path must make the write fail and must still be there
  // afterwards.
  fs::create_directory(path("folder.fnd"));
  EXPECT_EQ(createFailure(path("folder.fnd")), "Unable to create file: " + path("folder.fnd"));
  EXPECT_THAT(folderContents(), ElementsAre("folder.fnd", "text.fnd", "zero.fnd"));
}

TEST_F(RecordsFileTest, DataFilesAreWrittenSafely) {
  // Equal records give equal bytes, so one plain write supplies the content expected from the
  // writes below.
  makeFullRecords().writeToFile(path("reference.fnd"));
  const std::string reference = readBytes(path("reference.fnd"));
  support::testing::expectSafeWrites(
      [](const fs::path& target, const std::string&) {
        try {
          makeFullRecords().writeToFile(target.string());
          return true;
        } catch (const std::runtime_error&) {
          return false;
        }
      },
      [&](const std::string&) { return reference; });
}

TEST_F(RecordsFileTest, DamagedFilesReadOrFailWithTheParseError) {
  makeFullRecords().writeToFile(path("good.fnd"));
  const std::string good = readBytes(path("good.fnd"));
  const std::string damaged = path("damaged.fnd");
  const std::string parseError = "Unable to parse file: " + damaged;

  // Covers each proper prefix, from the empty file to one byte short. A cut may still leave
  // something readable, so both outcomes are allowed, but no other error and no crash.
  for (std::size_t length = 0; length < good.size(); ++length) {
    writeBytes(damaged, good.substr(0, length));
    const std::string failure = readFailure(damaged);
    ASSERT_TRUE(failure.empty() || failure == parseError) << "length " << length << ": " << failure;
  }

  std::mt19937 random(20261221);
  std::uniform_int_distribution<std::size_t> position(0, good.size() * 8 - 1);
  for (int flip = 0; flip < 400; ++flip) {
    // Starting from the good bytes keeps it to one flipped bit per file. Bit 19, for example, is
    // bit 3 of byte 2, so that byte is xored with 8.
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
  // Eight length bytes, least significant first, then the six characters. The size 14 is passed
  // because the literal contains zero bytes, at the first of which the constructor would otherwise
  // stop.
  const std::string name("\x06\0\0\0\0\0\0\0pkg.fn", 14);
  const std::size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos);
  // Byte 5 of the length weighs 256^5 = 2^40, far more than the file holds.
  bytes[at + 5] = 1;  // a length of 2^40 + 6 bytes
  writeBytes(path("huge.fnd"), bytes);
  EXPECT_EQ(readFailure(path("huge.fnd")), "Unable to parse file: " + path("huge.fnd"));
}

// The size of a Boost binary archive header: the class information of the first object follows it.
std::size_t archiveHeaderSize() {
  std::ostringstream out;
  {
    // Nothing is stored, so the stream receives just the header. The inner scope destroys the
    // archive before the stream's text is taken, so that whatever it still buffers has been
    // written.
    boost::archive::binary_oarchive archive(out);
  }
  return out.str().size();
}

// `bytes` with the class version of the first object's class information (a tracking byte, then the version,
// least significant byte first) set to `version`.
std::string withFirstClassVersion(std::string bytes, char version) {
  const std::size_t at = archiveHeaderSize() + 1;
  // Fails once the class version is raised, a sign that the versions expected by these tests need
  // an update too.
  EXPECT_EQ(bytes.at(at), 0) << "the current class version";
  bytes.at(at) = version;
  return bytes;
}

TEST_F(RecordsFileTest, AFileOfANewerLayoutIsRefused) {
  makeFullRecords().writeToFile(path("good.fnd"));
  const std::string good = readBytes(path("good.fnd"));
  // Rewriting the version with its present value shows that the refusal below comes from the
  // changed number and not from the patching.
  writeBytes(path("same.fnd"), withFirstClassVersion(good, 0));
  EXPECT_EQ(readFailure(path("same.fnd")), "");
  writeBytes(path("newer.fnd"), withFirstClassVersion(good, 1));
  EXPECT_EQ(readFailure(path("newer.fnd")), "Unable to parse file: " + path("newer.fnd"));
}

// Each class version a data file stores (of the records, containers, pairs and optionals) set one above the version
// this build writes makes the file unreadable.
TEST_F(RecordsFileTest, EveryNewerClassVersionIsRefused) {
  const Records records = makeFullRecords();
  records.writeToFile(path("good.fnd"));
  const std::string good = readBytes(path("good.fnd"));
  const std::vector<std::size_t> offsets = testing::classVersionOffsets(records);
  // Without a lower bound, an empty list of offsets would let the loop pass without testing
  // anything.
  EXPECT_GE(offsets.size(), 30u);
  const std::string newer = path("newer.fnd");
  for (const std::size_t at : offsets) {
    SCOPED_TRACE("class version at byte " + std::to_string(at));
    std::string bytes = good;
    ASSERT_LT(at, bytes.size());
    // The versions in use are 0 and 1, so a larger byte means that the offset points elsewhere.
    ASSERT_LE(bytes[at], 1) << "not a version this build writes";
    ++bytes[at];
    writeBytes(newer, bytes);
    EXPECT_EQ(readFailure(newer), "Unable to parse file: " + newer);
  }
}

// How reading a data file ended in a child process whose address space is bounded.
enum class BoundedReadEnd { Refused, OutOfMemory, Read, Crashed };

// GoogleTest finds this function by its name when an expectation fails. The names must stay in the
// order of the enumerators, whose values index them.
void PrintTo(BoundedReadEnd end, std::ostream* out) {
  constexpr const char* kNames[] = {"refused", "out of memory", "read", "crashed"};
  *out << kNames[static_cast<int>(end)];
}

// Forks, bounds the child's address space to its present size plus `extraBytes`, reads the archive
// there and returns how that ended. The enumerator values double as exit codes, so Read has to
// stay the highest of those the child reports: a higher code or a death by signal counts as
// Crashed.
BoundedReadEnd readWithAddressSpaceLimit(const std::string& bytes, std::size_t extraBytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The first number in statm is the process's total size in pages. At 1000 pages of 4096 bytes,
    // the limit becomes 4096000 plus `extraBytes`.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extraBytes;
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
    try {
      detail::readRecordsArchive(bytes);
    } catch (const std::bad_alloc&) {
      // std::bad_alloc derives from std::exception and must be caught first, or it would be
      // reported as Refused. _Exit ends the child without destructors or exit handlers, so the
      // test objects copied from the parent do no cleanup here.
      std::_Exit(static_cast<int>(BoundedReadEnd::OutOfMemory));
    } catch (const std::exception&) {
      std::_Exit(static_cast<int>(BoundedReadEnd::Refused));
    }
    std::_Exit(static_cast<int>(BoundedReadEnd::Read));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) <= static_cast<int>(BoundedReadEnd::Read)
             ? static_cast<BoundedReadEnd>(WEXITSTATUS(status))
             : BoundedReadEnd::Crashed;
}

// A collection count near the bound followed by megabytes of zeros is refused within a small multiple of the file's
// size in memory: each element needs its smallest encoding in the unread rest.
TEST_F(RecordsFileTest, ACountNearTheBoundStaysASmallMultipleOfTheFileInMemory) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
#endif
  constexpr std::size_t kZeros = 8u << 20;
  const std::size_t unread = 4 + kZeros;  // the item version and the zeros
  struct Case {
    const char* what;
    std::uint64_t count;
  };
  // With 8388612 unread bytes the counts are 16777287, 4194306 and 1048576. The last passes the
  // count check, so reading the elements has to fail, with memory still within the limit.
  const Case cases[] = {
      {"twice the unread bytes and 63", 2 * unread + 63},
      {"one element per 2 unread bytes", unread / 2},
      {"one element per 8 unread bytes, the largest accepted", unread / 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = testing::dataFileWithArgumentListCount(c.count, unread);
    // Needing more than eight times the file's size on top of the present memory would show up as
    // OutOfMemory and not as Refused.
    EXPECT_EQ(readWithAddressSpaceLimit(bytes, 8 * bytes.size()), BoundedReadEnd::Refused);
  }
}

TEST(OptionalSerializationTest, AVersionAboveTheCurrentOneIsRefused) {
  std::ostringstream out;
  {
    boost::archive::binary_oarchive archive(out);
    const std::optional<int> value = 7;
    archive << value;
  }
  const auto load = [](const std::string& bytes) {
    std::istringstream in(bytes);
    boost::archive::binary_iarchive archive(in);
    std::optional<int> value;
    archive >> value;
    return value;
  };
  std::string bytes = out.str();
  // The unchanged bytes load first, so the exception below can be put down to the version.
  EXPECT_EQ(load(bytes), 7);
  const std::size_t at = archiveHeaderSize() + 1;
  // Optionals are at version 1 already, so withFirstClassVersion, which expects 0, does not fit
  // here.
  ASSERT_EQ(bytes.at(at), 1) << "the current class version";
  bytes.at(at) = 2;
  EXPECT_THROW(load(bytes), boost::archive::archive_exception);
}

// The data file is a build rule's target: even unchanged, its time stamp moves.
TEST_F(RecordsFileTest, WritingGoesThroughLinksAndDevicesAndDatesAnUnchangedFileAnew) {
  const Records records = makeFullRecords();
  records.writeToFile(path("real.fnd"));
  const std::string bytes = readBytes(path("real.fnd"));
  // Access and modification time go back to 1000 seconds after the epoch, so a rewrite shows
  // without waiting for the clock to advance.
  const timespec old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path("real.fnd").c_str(), old, 0), 0);

  fs::create_symlink("real.fnd", path("link.fnd"));
  records.writeToFile(path("link.fnd"));
  // Writing must reach the file behind the link; a rename over the path itself would have replaced
  // the link.
  EXPECT_TRUE(fs::is_symlink(path("link.fnd")));
  struct stat after{};
  ASSERT_EQ(::stat(path("real.fnd").c_str(), &after), 0);
  EXPECT_GT(after.st_mtim.tv_sec, 1000) << "an unchanged file gets a new time stamp all the same";

  records.writeToFile("/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_THAT(folderContents(), ElementsAre("link.fnd", "real.fnd"));
  EXPECT_EQ(readBytes(path("real.fnd")), bytes);
}

TEST_F(RecordsFileTest, AWriteThatDoesNotFitKeepsTheOldFile) {
  writeBytes(path("a.fnd"), "old");
  const pid_t child = ::fork();
  if (child == 0) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write past 64 bytes fail with an
    // error that writeToFile can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      makeFullRecords().writeToFile(path("a.fnd"));
    } catch (const std::runtime_error& error) {
      // Exit code 3 stands for the expected message, 4 for another message and 5 for a write that
      // succeeded.
      std::_Exit(error.what() == "Unable to create file: " + path("a.fnd") ? 3 : 4);
    }
    std::_Exit(5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(readBytes(path("a.fnd")), "old");
  EXPECT_THAT(folderContents(), ElementsAre("a.fnd"));
}

TEST_F(RecordsFileTest, FoldersAndDevicesAreNotReadAsDataFiles) {
  fs::create_symlink(folder_.path(), path("folder-link"));
  // /dev/zero has no end, so a reader that takes in the whole file before checking its kind would
  // not return.
  for (const std::string& file : {folder_.path().string(), path("folder-link"), std::string("/dev/zero")}) {
    EXPECT_EQ(readFailure(file), "Unable to parse file: " + file);
  }
  // The carriage return appears in the message as a backslash and an r.
  EXPECT_EQ(readFailure(path("bad\r")), "Unable to open file: " + path("bad") + "\\r");
}

}  // namespace
}  // namespace fnatlas
