#include "support/UrlForMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/EscapeControlCharacters.h"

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
    {"https://a:b@host/p?q=1#frag", "https://host/p"},
    {"http://u:p@[::1]:80/x?y", "http://[::1]:80/x"},
    {"http://tok@en@host/", "http://host/"},    // the authority's last '@' ends the userinfo
    {"http://host?sig=secret", "http://host"},  // a query straight after the host
    {"http://host/p#sig=secret", "http://host/p"},
    {"ftp://user:pw@files.example/a", "ftp://files.example/a"},
    {"FileManifest.xml?sig=secret", "FileManifest.xml"},
    {"http://host/a\r\nb", "http://host/a\\r\\nb"},
    {"", ""},
    // Forms that libcurl reads with userinfo although they are not written "scheme://authority".
    {"http:/user:secret@127.0.0.1:8404/x/", "http:/127.0.0.1:8404/x/"},
    {"http:///user:secret@127.0.0.1:8404/x/", "http:///127.0.0.1:8404/x/"},
    {"http:////user:secret@h/x", "http:////h/x"},
    {"https:/user:secret@h/x?sig=abc", "https:/h/x"},
    {"//user:secret@h/x?sig=abc", "//h/x"},
    {"user:secret@h/x", "h/x"},
    {"http:user:secret@h/x", "h/x"},
    {"http:\\\\user:secret@h/x", "h/x"},
    {" https://user:secret@h/x?sig=abc", " https://h/x"},
    {"\t\nhttps://user:secret@h/x", "\\t\\nhttps://h/x"},
    {"1nvalid://u:secret@h/", "1nvalid://h/"},  // any scheme, valid or not
    {"ht tp://u:secret@h/", "ht tp://h/"},
    // A '?' or '#' inside a password does not end the userinfo: the whole authority before it is dropped.
    {"http://user:pa#secret@host/", "http://"},
    {"http://user:pa?secret@host/x", "http://"},
    {"http://host#@evil/?q", "http://"},
    {"http://host/p@q", "http://host/p@q"},  // '@' in the path is no userinfo
};

TEST(UrlForMessagesTest, DropsUserinfoAndQuery) {
  for (const ShownCase& c : kShownCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(support::urlForMessages(c.url), c.shown);
  }
}

// The masked form hides exactly what the shown form drops, byte for byte, so positions in a document stay true.
TEST(UrlForMessagesTest, MaskedFormHidesTheSameBytesInPlace) {
  for (const ShownCase& c : kShownCases) {
    SCOPED_TRACE(c.url);
    const std::string masked = support::urlMaskedForMessages(c.url, '\x01');
    ASSERT_EQ(masked.size(), std::string_view(c.url).size());
    std::string kept;
    for (const char byte : masked) {
      if (byte != '\x01') kept.push_back(byte);
    }
    EXPECT_EQ(support::escapeControlCharacters(kept), c.shown);
    EXPECT_EQ(masked.find("secret"), std::string::npos);
  }
}

TEST(UrlForMessagesTest, SplitsTheAuthority) {
  for (const char* url : {"http:/u:p@h:1/x", "http:///u:p@h:1/x"}) {
    SCOPED_TRACE(url);
    const support::UrlComponents slashes = support::splitUrl(url);
    EXPECT_TRUE(slashes.hasAuthority);
    EXPECT_EQ(slashes.userinfo, "u:p");
    EXPECT_EQ(slashes.host, "h");
    EXPECT_EQ(slashes.path, "/x");
  }
  EXPECT_FALSE(support::splitUrl("http:u:p@h/x").hasAuthority);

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
