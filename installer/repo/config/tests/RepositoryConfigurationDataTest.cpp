#include "installer/repo/config/RepositoryConfigurationData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using install::repo_config_utils::RepositoryConfigurationData;

struct UrlCase {
  std::u16string url;
  std::u16string folder;
  std::u16string expected;
};

const UrlCase kUrlCases[] = {
    {u"https://h/r/", u"products", u"https://h/r/products"},
    {u"https://h/r", u"products", u"https://h/r/products"},
    {u"https://h/r", u"/products", u"https://h/r//products"},
    {u"", u"products", u"products"},
    {u"https://h/r", u"a/b-c_d.e~f", u"https://h/r/a/b-c_d.e~f"},
    {u"https://h/r", u"my%20folder", u"https://h/r/my%20folder"},
    // Folder text that would start a query or fragment, or break the request line, stays in the path.
    {u"https://h/r", u"p?x=1#frag", u"https://h/r/p%3Fx=1%23frag"},
    {u"https://h/r", u"a b\r\nHost: evil", u"https://h/r/a%20b%0D%0AHost:%20evil"},
    {u"https://h/r", u"caf\u00e9", u"https://h/r/caf%C3%A9"},
};

TEST(RepositoryConfigurationDataTest, ContentUrlsExtendThePathOfTheBaseUrl) {
  for (const UrlCase& c : kUrlCases) {
    SCOPED_TRACE(std::string(c.folder.begin(), c.folder.end()));
    RepositoryConfigurationData data;
    data.setUrl(c.url);
    data.setRepoFolderForType("calderwyn_products", c.folder);
    EXPECT_EQ(data.getRepoUrlForType("calderwyn_products"), c.expected);
    EXPECT_EQ(data.getRepoUrlForQVProducts(), c.expected);
  }
}

TEST(RepositoryConfigurationDataTest, ContentTypesWithoutFolderGiveTheBaseUrl) {
  RepositoryConfigurationData data;
  data.setUrl(u"https://h/r");
  EXPECT_EQ(data.getRepoUrlForType("other"), u"https://h/r");
  EXPECT_FALSE(data.hasRepoLayoutDefined("other"));
  data.setRepoFolderForType("other", u"");
  EXPECT_TRUE(data.hasRepoLayoutDefined("other"));
  EXPECT_EQ(data.getRepoUrlForType("other"), u"https://h/r");
  data.setRepoFolderForType("other", u"x");
  data.setRepoFolderForType("other", u"y");
  EXPECT_EQ(data.getRepoFolderForType("other"), u"y");
}

}  // namespace
