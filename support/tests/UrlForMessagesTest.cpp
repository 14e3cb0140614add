#include "support/UrlForMessages.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase {
  const char* url;
  const char* shown;
};

const ShownCase kShownCases[] = {
    {"https://h/r/FileManifest.xml", "https://h/r/FileManifest.xml"},
    {"http://user:secret@host/r/FileManifest.xml", "http://host/r/FileManifest.xml"},
    {"http://user@host:8080/r", "http://host:8080/r"},
    {"https://host/r/FileManifest.xml?sig=secret&x=1", "https://host/r/FileManifest.xml"},
    {"https://a:b@host/p?q=1#frag", "https://host/p#frag"},
    {"http://u:p@[::1]:80/x?y", "http://[::1]:80/x"},
    {"http://tok@en@host/", "http://host/"},           // the authority's last '@' ends the userinfo
    {"http://host?sig=secret", "http://host"},         // a query straight after the host
    {"http://host#@evil/?q", "http://host#@evil/?q"},  // '@' in the fragment is no userinfo
    {"ftp://user:pw@files.example/a", "ftp://files.example/a"},
    {"FileManifest.xml?sig=secret", "FileManifest.xml"},
    {"1nvalid://u:p@h/", "1nvalid://u:p@h/"},  // no valid scheme: no authority either
    {"http://host/a\r\nb", "http://host/a\\r\\nb"},
    {"", ""},
};

TEST(UrlForMessagesTest, DropsUserinfoAndQuery) {
  for (const ShownCase& c : kShownCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(support::urlForMessages(c.url), c.shown);
  }
}

TEST(UrlForMessagesTest, SplitsTheAuthority) {
  const support::UrlComponents components = support::splitUrl("HTTPS://us:pw@[::1]:8443/p/q?x=1#f");
  EXPECT_TRUE(components.hasAuthority);
  EXPECT_EQ(components.scheme, "HTTPS");
  EXPECT_EQ(components.userinfo, "us:pw");
  EXPECT_EQ(components.host, "[::1]");
  EXPECT_EQ(components.port, "8443");
  EXPECT_EQ(components.path, "/p/q");
  EXPECT_EQ(components.query, "?x=1");
  EXPECT_EQ(components.fragment, "#f");
}

}  // namespace
