/*
 * Checks the package tools' exception type: which details each constructor stores, how the reason
 * text is shared between copies, and how the object behaves when it is thrown, cloned or seen
 * through its bases. One table drives the constructor checks, and the other tests build their own
 * exceptions, so no state passes from one test to the next.
 */
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "installer/pkgtools/Exception.h"

namespace install::kpm {
namespace {

using ProductList = std::vector<std::u16string>;

struct ConstructedCase {
  const char* constructor;
  Exception exception;
  ProductList productList;
  // An absent release and an empty one are different expectations: the row that passes u"" must
  // get back an optional that holds a value, so a getter that folded empty into absent would fail.
  std::optional<std::u16string> release;
  std::string optionName;
  std::u16string path;
};

TEST(KpmException, ConstructorsStoreTheirDetailsAndDefaults) {
  const ConstructedCase cases[] = {
      {"code", Exception(ErrorCode::UnknownException), {}, std::nullopt, "", u""},
      {"products", Exception(ErrorCode::BannedProduct, ProductList{u"B", u"A"}), {u"B", u"A"}, std::nullopt, "", u""},
      {"products and release",
       Exception(ErrorCode::UnavailableRelease, ProductList{u"A"}, u"R2024a"),
       {u"A"},
       u"R2024a",
       "",
       u""},
      {"empty release is a value", Exception(ErrorCode::UnavailableRelease, ProductList{}, u""), {}, u"", "", u""},
      {"path", Exception(ErrorCode::DestinationIsFile, std::u16string(u"/opt/k")), {}, std::nullopt, "", u"/opt/k"},
      {"option",
       Exception(ErrorCode::UnsupportedOptionForInstall, std::string("platforms")),
       {},
       std::nullopt,
       "platforms",
       u""},
  };
  for (const ConstructedCase& c : cases) {
    SCOPED_TRACE(c.constructor);
    EXPECT_EQ(c.exception.getProductList(), c.productList);
    EXPECT_EQ(c.exception.getRelease(), c.release);
    EXPECT_EQ(c.exception.getOptionName(), c.optionName);
    EXPECT_EQ(c.exception.getPath(), c.path);
    // No row calls setReason, so the reason has to be the empty default for every constructor.
    EXPECT_EQ(c.exception.getReason(), "");
    EXPECT_STREQ(c.exception.what(), "install::kpm::Exception");
  }
}

TEST(KpmException, ReasonIsReplacedAndSharedWithEarlierCopies) {
  Exception original(ErrorCode::IOError);
  // The copy is taken before either setReason call, so the "b" it reports later has to come from
  // storage that both objects share.
  const Exception copy = original;
  original.setReason("a");
  original.setReason("b");
  EXPECT_EQ(original.getReason(), "b");
  EXPECT_EQ(copy.getReason(), "b");
  EXPECT_EQ(copy.getErrorCode(), ErrorCode::IOError);
}

TEST(KpmException, WhatIsTheSameThroughEveryBase) {
  const Exception e(ErrorCode::ExistingProduct);
  const std::exception& asStd = e;
  const foundation::core::except::IException& asFoundation = e;
  EXPECT_STREQ(asStd.what(), "install::kpm::Exception");
  EXPECT_STREQ(asFoundation.what(), "install::kpm::Exception");
  // The UTF-16 text is the standard base's own description, not the override.
  EXPECT_EQ(asFoundation.ToUstringImpl(), u"std::exception");
}

TEST(KpmException, RethrowIsCaughtAsKpmAndAsStandardException) {
  Exception e(ErrorCode::CustomRepoAuthError, ProductList{u"P"});
  e.setReason("401");
  try {
    e.rethrow();
    FAIL() << "rethrow returned";
  } catch (const Exception& caught) {
    EXPECT_EQ(caught.getErrorCode(), ErrorCode::CustomRepoAuthError);
    EXPECT_EQ(caught.getReason(), "401");
  }
  // A handler for a base matches only if that base is public and unambiguous, so these checks also
  // pin down the inheritance of Exception.
  EXPECT_THROW(e.rethrow(), std::exception);
  EXPECT_THROW(e.rethrow(), foundation::core::except::IException);
  EXPECT_THROW(e.rethrow(), boost::exception);
}

TEST(KpmException, CloneKeepsTypeAndValues) {
  Exception e(ErrorCode::FileManifestParseError, std::u16string(u"/r/FileManifest.xml"));
  e.setReason("bad checksum");
  // A covariant return type would give the override a vtable slot of its own after the interface's slots.
  static_assert(std::is_same_v<decltype(e.clone()), const boost::exception_detail::clone_base*>);
  // The clone is a heap object that the caller owns; deleting it through clone_base works because
  // that class has a virtual destructor.
  const std::unique_ptr<const boost::exception_detail::clone_base> cloned(e.clone());
  const auto* copy = dynamic_cast<const Exception*>(cloned.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getErrorCode(), ErrorCode::FileManifestParseError);
  EXPECT_EQ(copy->getPath(), u"/r/FileManifest.xml");
  EXPECT_EQ(copy->getReason(), "bad checksum");
  EXPECT_THROW(copy->rethrow(), Exception);
}

TEST(KpmException, CaughtThroughExceptionPointer) {
  std::exception_ptr pointer;
  try {
    throw Exception(ErrorCode::MissingKorvenRootArg);
  } catch (...) {
    // current_exception returns the exception only while a handler is active, so the pointer must
    // be filled inside the catch block. It then keeps the exception alive for the second try
    // block.
    pointer = std::current_exception();
  }
  try {
    std::rethrow_exception(pointer);
  } catch (const Exception& caught) {
    EXPECT_EQ(caught.getTELQErrorCode(), "4133");
  }
}

}  // namespace
}  // namespace install::kpm
