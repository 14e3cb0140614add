/*
 * Checks the file-operation exceptions in three ways. Static assertions fix which constructors
 * each class offers, a generated table throws each class through each of its constructors and
 * compares what the getters report, and an engine from another shared library is driven through
 * IFileOps to see that its failures are caught by base class. The same kHas... constants feed both
 * the assertions and the table, so a class's cases follow from the constructors it really has.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "installer/interfaces/fileops/FileOpsException.h"
#include "installer/interfaces/fileops/tests/ThrowingFileOps.h"

namespace install::file_ops {
namespace {

using CalderWyn::KorvenComponents::ComponentIdentifier;
using install::cpputil::InstallerException;

// The engine test expects this name again, as narrow text, in the secondary message.
const ComponentIdentifier kPackage(u"image_toolbox");

// What a caught exception should report.
struct Expected {
  // A reference, because type_info cannot be copied; the object typeid refers to lives until the
  // program ends.
  const std::type_info& type;
  std::string errorCode;
  std::string primary;
  std::string secondary;
  std::string location;
  std::string displayName;
  ComponentIdentifier package;
};

struct ConstructionCase {
  std::string_view shape;
  // Holds the throw back until the test calls it inside a try block, so the table can be built
  // without raising anything.
  std::function<void()> raise;
  Expected expected;
};

void expectReports(const FileOpsException& e, const Expected& expected) {
  // On a polymorphic reference typeid yields the dynamic type, so a subclass caught as
  // FileOpsException is still told apart from its base.
  EXPECT_EQ(typeid(e), expected.type) << typeid(e).name();
  EXPECT_EQ(e.getErrorCode(), expected.errorCode);
  EXPECT_EQ(e.getPrimaryErrorMessage(), expected.primary);
  EXPECT_EQ(e.getSecondaryErrorMessage(), expected.secondary);
  EXPECT_EQ(e.getLocation(), expected.location);
  EXPECT_EQ(e.getDisplayName(), expected.displayName);
  EXPECT_EQ(e.getPackageIdentifier(), expected.package);
}

using S = std::string;
// A deleted constructor makes is_constructible false instead of breaking the build, which lets the
// missing forms be tested as well.
template <class E>
constexpr bool kHasFourTexts = std::is_constructible_v<E, S, S, S, S>;
template <class E>
constexpr bool kHasDisplayName = std::is_constructible_v<E, S, S, S, S, S>;
template <class E>
constexpr bool kHasIdentifier = std::is_constructible_v<E, S, S, S, S, ComponentIdentifier>;

// The constructor shapes of each class, as its callers may rely on them (the one-text form is always there).
template <class E>
constexpr bool hasShapes(bool fourTexts, bool displayName, bool identifier) {
  // Constructible but not convertible from a string means the one-text constructor is explicit and
  // stays so in the subclasses, which inherit it.
  return std::is_constructible_v<E, S> && !std::is_convertible_v<S, E> && kHasFourTexts<E> == fourTexts &&
         kHasDisplayName<E> == displayName && kHasIdentifier<E> == identifier;
}
static_assert(hasShapes<FileOpsException>(true, true, true));
static_assert(hasShapes<FileOpsInvalidArgException>(false, true, true));
static_assert(hasShapes<FileOpsDownloadException>(false, true, true));
static_assert(hasShapes<FileOpsExtractException>(false, true, true));
static_assert(hasShapes<FileOpsInterruptedException>(true, false, false));
// Of the three longer forms a copy failure keeps only the one with an identifier, so passing a
// display name does not compile.
static_assert(hasShapes<FileOpsCopyException>(false, false, true));
static_assert(hasShapes<FileOpsUnknownException>(true, false, false));

// One case per constructor shape of `E`, with distinct texts so that a swapped or dropped text shows.
template <class E>
std::vector<ConstructionCase> casesOf() {
  std::vector<ConstructionCase> cases;
  cases.push_back({"message",
                   [] { throw E("just a message"); },
                   {typeid(E), "", "just a message", "", "", "", ComponentIdentifier()}});
  // With if constexpr the branch is discarded when E lacks the form; a plain if would still
  // compile the throw and fail on the deleted constructor.
  if constexpr (kHasFourTexts<E>) {
    cases.push_back({"four texts",
                     [] { throw E("1819", "primary", "secondary", "here"); },
                     {typeid(E), "1819", "primary", "secondary", "here", "", ComponentIdentifier()}});
  }
  if constexpr (kHasDisplayName<E>) {
    cases.push_back({"display name",
                     [] { throw E("17", "p", "s", "l", "Image Toolbox"); },
                     {typeid(E), "17", "p", "s", "l", "Image Toolbox", ComponentIdentifier()}});
  }
  if constexpr (kHasIdentifier<E>) {
    // Error code and secondary message are empty here to show that empty texts stay empty and do
    // not shift the others.
    cases.push_back(
        {"identifier", [] { throw E("", "p", "", "l", kPackage); }, {typeid(E), "", "p", "", "l", "", kPackage}});
  }
  return cases;
}

TEST(FileOpsExceptionTest, EachConstructorKeepsItsTextsAndPackage) {
  // The families give 19 cases: four for the base, three each for invalid argument, download and
  // extract, and two each for interrupted, copy and unknown.
  const std::vector<std::vector<ConstructionCase>> families = {
      casesOf<FileOpsException>(),        casesOf<FileOpsInvalidArgException>(),  casesOf<FileOpsDownloadException>(),
      casesOf<FileOpsExtractException>(), casesOf<FileOpsInterruptedException>(), casesOf<FileOpsCopyException>(),
      casesOf<FileOpsUnknownException>(),
  };
  for (const auto& family : families) {
    for (const ConstructionCase& c : family) {
      SCOPED_TRACE(std::string(c.expected.type.name()) + " from " + std::string(c.shape));
      try {
        c.raise();
        // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
        // run.
        ADD_FAILURE() << "nothing thrown";
      } catch (const FileOpsException& e) {
        expectReports(e, c.expected);
      }
    }
  }
}

TEST(FileOpsExceptionTest, TheOneTextFormIsWhatAndLeavesThePackageUnnamed) {
  const FileOpsUnknownException e("disk on fire");
  EXPECT_STREQ(e.what(), "disk on fire");
  EXPECT_EQ(e.getDisplayName(), "");
  EXPECT_EQ(e.getPackageIdentifier(), ComponentIdentifier());
}

// An outside engine's failures, thrown inside its own library, are caught by the family's and the installer's base.
TEST(FileOpsExceptionTest, AnEnginesFailuresAreCaughtByBaseAcrossTheLibraryBoundary) {
  using Operation = void (IFileOps::*)(const std::vector<OperationDescriptor>&);
  struct EngineCase {
    std::string_view operation;
    // A pointer to a virtual member function still dispatches on the object, so calling it on the
    // engine reaches the engine's override.
    Operation run;
    const std::type_info& type;
    std::string primary;
  };
  const EngineCase cases[] = {
      {"download", &IFileOps::download, typeid(FileOpsDownloadException), "download failed"},
      {"copy", &IFileOps::copy, typeid(FileOpsCopyException), "copy failed"},
      {"extract", &IFileOps::extract, typeid(FileOpsExtractException), "extract failed"},
      {"downloadAndExtract", &IFileOps::downloadAndExtract, typeid(FileOpsInterruptedException), "interrupted"},
      {"copyAndExtract", &IFileOps::copyAndExtract, typeid(FileOpsUnknownException), "unknown failure"},
  };
  const std::vector<OperationDescriptor> operations = {OperationDescriptor(
      kPackage,
      CalderWyn::kpm::Archive(foundation::storage::vfs::AbsoluteIRI(u"https://repo.example.com/image.enc"), 1, "", 0),
      foundation::storage::vfs::AbsoluteIRI(u"file:///opt/korven"))};
  const std::unique_ptr<IFileOps> engine = testing::makeThrowingFileOps();

  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.operation);
    try {
      ((*engine).*c.run)(operations);
      ADD_FAILURE() << "nothing thrown";
    } catch (const InstallerException& e) {
      EXPECT_EQ(typeid(e), c.type) << typeid(e).name();
      EXPECT_EQ(e.getPrimaryErrorMessage(), c.primary);
      EXPECT_EQ(e.getSecondaryErrorMessage(), "image_toolbox");
      // The cast succeeds only if both libraries agree on the type information of
      // FileOpsException.
      EXPECT_NE(dynamic_cast<const FileOpsException*>(&e), nullptr);
    }
    // The braces pass an empty descriptor list, which has to fail the same way for each operation,
    // before the operation's own exception is thrown.
    try {
      ((*engine).*c.run)({});
      ADD_FAILURE() << "nothing thrown";
    } catch (const FileOpsInvalidArgException& e) {
      EXPECT_STREQ(e.what(), "no operations");
    }
  }
}

}  // namespace
}  // namespace install::file_ops
