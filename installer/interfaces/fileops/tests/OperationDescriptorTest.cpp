/*
 * Checks OperationDescriptor as a value: its getters, the constructor without authentication,
 * copying and equality. DescriptorParts supplies a full set of valid inputs; a test changes the
 * parts it cares about and calls make() for a descriptor, so a difference in the outcome comes
 * from that change alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "installer/interfaces/fileops/OperationDescriptor.h"

namespace install::file_ops {
namespace {

using CalderWyn::KorvenComponents::ComponentIdentifier;
using CalderWyn::kpm::Archive;
using foundation::storage::vfs::AbsoluteIRI;
using kpm::repository_services::manager::RepoAuthenticationInfo;

// Everything a descriptor is built from, so that a case can change one value.
struct DescriptorParts {
  std::u16string package = u"signal_toolbox";
  std::u16string source = u"https://repo.example.com/archives/signal.enc";
  std::int64_t size = 4096;
  std::string checksum = "3f2a";
  std::int32_t version = 2;
  std::u16string destination = u"file:///opt/korven/archives";
  std::string token = "secret-token";
  bool authenticationRequired = true;

  // Builds a new descriptor from the current values, so changing the parts afterwards leaves
  // earlier descriptors as they were.
  OperationDescriptor make() const {
    return OperationDescriptor(ComponentIdentifier(package), Archive(AbsoluteIRI(source), size, checksum, version),
                               AbsoluteIRI(destination), RepoAuthenticationInfo{token, authenticationRequired});
  }
};

TEST(OperationDescriptorTest, GettersReturnWhatItWasBuiltFrom) {
  const DescriptorParts parts;
  const OperationDescriptor descriptor = parts.make();

  EXPECT_EQ(descriptor.getSource(), AbsoluteIRI(parts.source));
  EXPECT_EQ(descriptor.getDestination(), AbsoluteIRI(parts.destination));
  EXPECT_EQ(descriptor.getPackageIdentifier(), ComponentIdentifier(parts.package));
  EXPECT_EQ(descriptor.getPackageName(), parts.package);
  EXPECT_EQ(descriptor.getAuthenticationToken(), parts.token);
  // Checksum and version need their own checks here, since operator== would not notice if they
  // were lost.
  const Archive archive = descriptor.getArchive();
  EXPECT_EQ(archive.getSource(), AbsoluteIRI(parts.source));
  EXPECT_EQ(archive.getSize(), parts.size);
  EXPECT_EQ(archive.getChecksum(), parts.checksum);
  EXPECT_EQ(archive.getVersion(), parts.version);
}

TEST(OperationDescriptorTest, WithoutAuthenticationItHoldsAnEmptyTokenAndFalse) {
  DescriptorParts parts;
  parts.token.clear();
  parts.authenticationRequired = false;
  // Uses the three-argument constructor, which make() never calls.
  const OperationDescriptor withoutAuthentication(
      ComponentIdentifier(parts.package), Archive(AbsoluteIRI(parts.source), parts.size, parts.checksum, parts.version),
      AbsoluteIRI(parts.destination));

  EXPECT_EQ(withoutAuthentication.getAuthenticationToken(), "");
  EXPECT_EQ(withoutAuthentication, parts.make());
  // The token is still empty, so the inequality can come only from the flag; this shows that the
  // short constructor set it to false.
  parts.authenticationRequired = true;
  EXPECT_NE(withoutAuthentication, parts.make());
}

TEST(OperationDescriptorTest, CopiesAreEqualAndIndependent) {
  const OperationDescriptor original = DescriptorParts().make();
  OperationDescriptor copy = original;
  EXPECT_EQ(copy, original);

  DescriptorParts other;
  other.package = u"other";
  // Assigning over the copy must leave the original's package name untouched.
  copy = other.make();
  EXPECT_EQ(original.getPackageName(), u"signal_toolbox");
  EXPECT_EQ(copy.getPackageName(), u"other");
}

struct EqualityCase {
  std::string_view changed;
  // Edits one value of otherwise default parts before the descriptor is built.
  std::function<void(DescriptorParts&)> change;
  bool equal;
};

TEST(OperationDescriptorTest, EqualityComparesAllButTheArchiveChecksumAndVersion) {
  // The near misses matter most: size 4096 against 4097, a token differing only in the case of its
  // first letter, and a token with a NUL appended, 13 characters against 12, which a C-string
  // comparison would take as equal. The last two rows must stay equal.
  const EqualityCase cases[] = {
      {"package", [](DescriptorParts& p) { p.package = u"other_toolbox"; }, false},
      {"archive source", [](DescriptorParts& p) { p.source = u"https://mirror.example.com/signal.enc"; }, false},
      {"archive size", [](DescriptorParts& p) { p.size += 1; }, false},
      {"destination", [](DescriptorParts& p) { p.destination = u"file:///tmp/archives"; }, false},
      {"token", [](DescriptorParts& p) { p.token = "Secret-token"; }, false},
      {"token length", [](DescriptorParts& p) { p.token += '\0'; }, false},
      {"authentication flag", [](DescriptorParts& p) { p.authenticationRequired = false; }, false},
      {"archive checksum", [](DescriptorParts& p) { p.checksum = "ffff"; }, true},
      {"archive version", [](DescriptorParts& p) { p.version = 7; }, true},
  };
  const OperationDescriptor reference = DescriptorParts().make();
  for (const EqualityCase& c : cases) {
    SCOPED_TRACE(c.changed);
    // Fresh parts in each round keep one case's change from leaking into the next.
    DescriptorParts parts;
    c.change(parts);
    const OperationDescriptor changed = parts.make();
    EXPECT_EQ(changed == reference, c.equal);
    // Equality is checked from both sides, and the inequality below must be its exact opposite;
    // the class declares no operator!=, so C++20 derives it from operator==.
    EXPECT_EQ(reference == changed, c.equal);
    EXPECT_EQ(changed != reference, !c.equal);
  }
}

}  // namespace
}  // namespace install::file_ops
