#include "installer/repo/fetch/detail/BearerTokenTransport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct TransportCase {
  const char* url;
  bool allowed;
};

// Host names are never resolved: only the literal loopback forms count.
const TransportCase kTransportCases[] = {
    {"https://repo.example/r/FileManifest.xml", true},
    {"HTTPS://repo.example/r/", true},
    {"http://127.0.0.1:8080/r/", true},
    {"http://127.255.1.2/r/", true},
    {"http://localhost/r/", true},
    {"ftp://LocalHost:21/r/", true},
    {"http://[::1]:80/r/", true},
    {"http://[0:0:0:0:0:0:0:1]/r/", true},
    {"http://user:pw@127.0.0.1/r/", true},
    {"http:/127.0.0.1/r/", true},  // libcurl reads any number of slashes after the scheme
    {"https:///repo.example/r/", true},
    {"http://repo.example/r/", false},
    {"ftp://repo.example/r/", false},
    {"http://128.0.0.1/r/", false},
    {"http://127.1/r/", false},
    {"http://127.0.0.1.evil.example/r/", false},
    {"http://localhost.evil.example/r/", false},
    {"http://127.0.0.1@evil.example/r/", false},
    {"http://evil.example#@127.0.0.1/", false},
    {"http://[::ffff:127.0.0.1]/r/", false},
    {"http://[::2]/r/", false},
    {"http:/repo.example/r/", false},
    {"http:127.0.0.1/r/", false},
    {"127.0.0.1/r/", false},
    {"", false},
};

TEST(BearerTokenTransportTest, OnlyHttpsOrLoopbackCarriesTheToken) {
  for (const TransportCase& c : kTransportCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(install::repository_adapter::detail::mayCarryBearerToken(c.url), c.allowed);
  }
}

TEST(BearerTokenTransportTest, RefusalNamesSchemeAndHostOnly) {
  try {
    install::repository_adapter::detail::requireBearerTokenTransport("http://user:pw@repo.example:8080/r?sig=S3CRET");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Refused to send the access token over http:// to host 'repo.example': only https:// or a loopback "
              "address may carry it");
  }
}

}  // namespace
