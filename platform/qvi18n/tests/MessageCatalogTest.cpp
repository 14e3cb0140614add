/*
 * Writes small catalogs into a scratch folder and checks the texts that come back, including the
 * fallback for missing entries and the errors for files that cannot be used. The fixture points
 * the folder setting at the scratch folder. Since the library keeps a catalog once it is read, a
 * test has to write its file before its first lookup.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "qvi18n/i18n.h"
#include "support/testing/BoundedReadCases.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace {

namespace stdfs = std::filesystem;

// Points the catalog-folder setting at a fresh folder for the life of the fixture.
class MessageCatalogTest : public ::testing::Test {
 protected:
  // This folder is the first part of the component, so "demo:messages" means demo/messages.msg.
  void SetUp() override { stdfs::create_directories(m_folder / "demo"); }
  void writeCatalog(const std::string& name, const std::string& text) {
    support::testing::writeText(m_folder / "demo" / (name + ".msg"), text);
  }

  support::testing::ScratchFolder m_scratch{"qvi18n_catalog_"};
  const stdfs::path m_folder = m_scratch.path();
  // Needs m_folder to be initialised, so it is declared after it; being last, it is also destroyed
  // first, before the scratch folder goes.
  support::testing::ScopedEnvironmentVariable m_catalogFolder{"KORVEN_MESSAGE_CATALOG_DIR", m_folder.string()};
};

// Looks up a message whose arguments, if there are any, keep their initial 0.
std::u16string textOf(const char* component, const char* key, std::size_t argumentCount = 0) {
  return fl::i18n::MessageCatalog::get_message(resource_core::BaseMsgID(component, key, argumentCount));
}

TEST_F(MessageCatalogTest, FillsArgumentsOfEveryKind) {
  writeCatalog("messages",
               "# comment\n"
               "\n"
               "Plain = Nothing to fill.\n"
               "Mixed = {1} of {0} at {2}, ratio {3}; {4} stays\n"
               "Escaped =\\sLeading space\\nsecond line\n");
  // Four places, 0 to 3, so "{4}" in the text names no argument and has to survive unchanged.
  resource_core::BaseMsgID mixed("demo:messages", "Mixed", 4);
  mixed.set_argument(0, std::int64_t{-12});
  mixed.set_argument(1, std::string("caf\xC3\xA9"));
  mixed.set_argument(2, std::u16string(u"/opt/\u20AC"));
  mixed.set_argument(3, 0.5);
  EXPECT_EQ(fl::i18n::MessageCatalog::get_message(mixed), u"caf\u00E9 of -12 at /opt/\u20AC, ratio 0.5; {4} stays");
  EXPECT_EQ(textOf("demo:messages", "Plain"), u"Nothing to fill.");
  // The space comes from \s; the blank that follows '=' in the file would have been trimmed.
  EXPECT_EQ(textOf("demo:messages", "Escaped"), u" Leading space\nsecond line");
}

TEST_F(MessageCatalogTest, UnsetArgumentsAreZero) {
  writeCatalog("messages", "Count = {0} files\n");
  EXPECT_EQ(textOf("demo:messages", "Count", 1), u"0 files");
}

TEST_F(MessageCatalogTest, MissingEntriesGiveTheIdentifier) {
  writeCatalog("messages", "Known = known\n");
  resource_core::BaseMsgID unknownKey("demo:messages", "Unknown", 2);
  // Argument 0 is left alone and therefore shows as 0 in the fallback text.
  unknownKey.set_argument(1, std::string("x"));
  EXPECT_EQ(fl::i18n::MessageCatalog::get_message(unknownKey), u"demo:messages:Unknown (0, x)");
  // Here the whole file is absent, where the case above lacked only the key.
  EXPECT_EQ(textOf("demo:absent", "Known"), u"demo:absent:Known");
  // A component naming a folder outside the catalog folder is not looked up.
  EXPECT_EQ(textOf("..:messages", "Known"), u"..:messages:Known");
}

TEST_F(MessageCatalogTest, MalformedCatalogNamesFileAndLine) {
  // The key asked for stands on the valid first line, yet the lookup must throw, because a catalog
  // is parsed completely before it is searched.
  writeCatalog("broken", "Good = fine\nno separator here\n");
  try {
    textOf("demo:broken", "Good");
    FAIL() << "expected std::runtime_error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("broken.msg:2"), std::string::npos) << error.what();
  }
}

// Each case runs in a child of its own, so the catalog is read afresh every time.
TEST_F(MessageCatalogTest, ACatalogThatIsNoRegularFileIsRefusedAtOnce) {
  support::testing::expectBoundedReads(m_folder / "demo" / "special.msg", std::uint64_t{1} << 30, [] {
    try {
      textOf("demo:special", "Any");
      // Getting a text, even the fallback, counts as failure; only an error naming the file
      // passes.
      return false;
    } catch (const std::runtime_error& error) {
      return std::string(error.what()).find("special.msg") != std::string::npos;
    }
  });
}

TEST(BaseMsgID, RefusesArgumentOutsideItsPlaces) {
  // With one place the sole valid index is 0, so 1 is just past the end.
  resource_core::BaseMsgID id("demo:messages", "Key", 1);
  EXPECT_THROW(id.set_argument(1, 1.0), std::out_of_range);
}

TEST(MessageCatalogFolder, DefaultsToResourcesNextToTheLibrary) {
  ::unsetenv("KORVEN_MESSAGE_CATALOG_DIR");
  // Only the last path element is compared, as the rest depends on where the library lies.
  EXPECT_EQ(stdfs::path(fl::i18n::MessageCatalog::catalog_folder()).filename(), "resources");
}

}  // namespace
