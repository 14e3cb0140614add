#include <string>

#include <gtest/gtest.h>

#include "installer/pkgtools/Platform.h"
#include "installer/pkgtools/PlatformException.h"

namespace install::kpm {
namespace {

struct PlatformCase {
  std::string text;
  std::string code;
};

TEST(Platform, AcceptsTheFourCodesInAnyCase) {
  const PlatformCase cases[] = {
      {"win64", "win64"},
      {"WIN64", "win64"},
      {"Win64", "win64"},
      {"tuxamd64", "tuxamd64"},
      {"TUXAMD64", "tuxamd64"},
      {"osxarm64", "osxarm64"},
      {"OSXARM64", "osxarm64"},
      {"linux-arm-64", "linux-arm-64"},
      {"LINUX-ARM-64", "linux-arm-64"},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(c.text);
    const Platform platform(c.text);
    EXPECT_EQ(platform.asString(), c.code);
    EXPECT_EQ(platform, Platform(c.code));
    EXPECT_EQ(platform.asUString(), std::u16string(c.code.begin(), c.code.end()));
  }
}

TEST(Platform, RefusesOtherTextsKeepingThemUnchanged) {
  for (const std::string text : {"Win32", "win32", "", " win64", "win64 ", "tuxamd", "linux_arm_64", "w\xc3\xadn64"}) {
    SCOPED_TRACE(text);
    try {
      Platform platform(text);
      ADD_FAILURE() << "accepted as " << platform.asString();
    } catch (const install::pkgtools::UnrecognizedPlatform& e) {
      EXPECT_STREQ(e.what(), "Unrecognized Platform");
      EXPECT_EQ(e.getPlatform(), text);
    }
  }
}

TEST(Platform, Utf16TextGivesTheSameValue) {
  EXPECT_EQ(Platform(std::u16string(u"tuxamd64")), Platform(std::string("tuxamd64")));
  EXPECT_EQ(Platform(std::u16string(u"OsxArm64")).asString(), "osxarm64");
  try {
    Platform platform(std::u16string(u"w\u00edn64"));
    ADD_FAILURE() << "accepted";
  } catch (const install::pkgtools::PlatformException& e) {
    EXPECT_EQ(e.getPlatform(), "w\xc3\xadn64");
  }
}

TEST(Platform, ValidityIsCaseSensitiveAndComparisonsByCode) {
  const Platform platform("win64");
  EXPECT_TRUE(platform.isValidPlatform("win64"));
  EXPECT_TRUE(platform.isValidPlatform("linux-arm-64"));
  EXPECT_FALSE(platform.isValidPlatform("WIN64"));
  EXPECT_FALSE(platform.isValidPlatform("win64 "));
  EXPECT_NE(platform, Platform("osxarm64"));
  EXPECT_FALSE(platform != Platform("WIN64"));
}

TEST(PlatformException, WithoutTextHasNoPlatform) {
  const install::pkgtools::UnrecognizedPlatform e("message");
  EXPECT_EQ(e.getPlatform(), std::nullopt);
  EXPECT_STREQ(e.what(), "message");
}

}  // namespace
}  // namespace install::kpm
