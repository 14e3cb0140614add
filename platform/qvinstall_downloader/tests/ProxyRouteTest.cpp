#include "qvinstall_downloader/detail/ProxyRoute.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using install::downloader::detail::UrlTarget;

struct RouteCase {
  const char* url;
  std::map<std::string, std::string> environment;
  const char* proxy;
};

// The environment as libcurl reads it, the loopback rule added.
const RouteCase kRouteCases[] = {
    {"http://repo.example/m/", {}, ""},
    {"http://repo.example/m/", {{"http_proxy", "http://p:3128"}}, "http://p:3128"},
    {"http://repo.example/m/", {{"HTTP_PROXY", "http://p:3128"}}, ""},  // never read: CGI sets it from a request
    {"http://repo.example/m/", {{"HTTP_PROXY", "http://p:3128"}, {"ALL_PROXY", "http://a:1"}}, "http://a:1"},
    {"HTTP://repo.example/m/", {{"http_proxy", "http://p:3128"}}, "http://p:3128"},
    {"https://repo.example/m/", {{"HTTPS_PROXY", "https://p:3129"}}, "https://p:3129"},
    {"https://repo.example/m/", {{"https_proxy", "http://q:1"}, {"HTTPS_PROXY", "https://p:3129"}}, "http://q:1"},
    {"https://repo.example/m/", {{"http_proxy", "http://p:3128"}}, ""},
    {"ftp://repo.example/m/", {{"FTP_PROXY", "http://p:3128"}}, "http://p:3128"},
    {"https://repo.example/m/", {{"all_proxy", "socks5://s:1080"}, {"ALL_PROXY", "http://a:1"}}, "socks5://s:1080"},
    {"https://repo.example/m/", {{"https_proxy", ""}, {"all_proxy", "http://a:1"}}, ""},  // set but empty: none
    {"repo.example/m/", {{"http_proxy", "http://p:3128"}}, "http://p:3128"},              // the scheme guessed
    {"http://127.0.0.1:8080/m/", {{"http_proxy", "http://10.255.255.1:3128"}}, ""},
    {"http://127.1/m/", {{"http_proxy", "http://p:3128"}}, ""},  // libcurl reads it as 127.0.0.1
    {"http://LocalHost/m/", {{"all_proxy", "http://p:3128"}}, ""},
    {"https://[::1]:8443/m/", {{"https_proxy", "http://p:3128"}}, ""},
    {"http:/127.0.0.1/m/", {{"http_proxy", "http://p:3128"}}, ""},
    {"http://repo.example/m/", {{"http_proxy", "http://p:3128"}, {"no_proxy", "ample"}}, "http://p:3128"},
    {"http://repo.example/m/", {{"http_proxy", "http://p:3128"}, {"no_proxy", "other, .example"}}, ""},
    {"http://repo.example/m/", {{"http_proxy", "http://p:3128"}, {"NO_PROXY", "repo.example"}}, ""},
    {"http://repo.example/m/", {{"http_proxy", "http://p:3128"}, {"no_proxy", ""}, {"NO_PROXY", "*"}}, "http://p:3128"},
};

TEST(ProxyRouteTest, ChoosesTheProxyAsLibcurlReadsTheEnvironment) {
  for (const RouteCase& c : kRouteCases) {
    SCOPED_TRACE(c.url);
    const std::optional<UrlTarget> target = install::downloader::detail::readUrlTarget(c.url);
    ASSERT_TRUE(target);
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(install::downloader::detail::proxyFor(*target, lookup), c.proxy);
  }
}

struct NoProxyCase {
  const char* list;
  const char* host;
  bool names;
};

const NoProxyCase kNoProxyCases[] = {
    {"*", "anything.example", true},
    {"*,other", "anything.example", false},  // "*" counts only alone
    {"ample.com", "ample.com", true},
    {"ample.com", "www.ample.com", true},
    {"ample.com", "www.example.com", false},
    {"ample.com", "ample.com.org", false},
    {".ample.com", "ample.com", true},
    {"AMPLE.com", "www.ample.COM", true},
    {"a.example  b.example", "b.example", true},
    {"", "b.example", false},
    {"10.0.0.0/8", "10.255.255.1", true},
    {"10.0.0.0/8", "11.0.0.1", false},
    {"10.255.255.1", "10.255.255.1", true},
    {"10.255.255.1", "10.255.255.2", false},
    {"10.255.255.0/33", "10.255.255.1", false},
    {"fd00::/8", "[fd12::1]", true},
    {"fd00::1", "[fd00::1]", true},
    {"fd00::1", "[fd00::2]", false},
};

TEST(ProxyRouteTest, NoProxyListsMatchAsLibcurlMatchesThem) {
  for (const NoProxyCase& c : kNoProxyCases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.host);
    EXPECT_EQ(install::downloader::detail::noProxyNames(c.list, c.host), c.names);
  }
}

struct HeaderCase {
  const char* url;
  const char* proxy;
  bool allowed;
};

// Through a proxy, headers go only where the proxy cannot read them or the proxy is this machine.
const HeaderCase kHeaderCases[] = {
    {"https://repo.example/m/", "https://p.example:3129", true},
    {"https://repo.example/m/", "http://p.example:3128", false},
    {"http://repo.example/m/", "https://p.example:3129", false},
    {"http://repo.example/m/", "http://p.example:3128", false},
    {"http://repo.example/m/", "10.255.255.1:3128", false},
    {"https://repo.example/m/", "socks5h://p.example:1080", false},
    {"http://repo.example/m/", "http://127.0.0.1:3128", true},
    {"http://repo.example/m/", "socks5://localhost:1080", true},
    {"http://repo.example/m/", "http://[::1]:3128", true},
    {"http://repo.example/m/", "http://127.0.0.1.example:3128", false},
};

TEST(ProxyRouteTest, HeadersPassOnlyProxiesThatCannotReadThem) {
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(std::string(c.url) + " via " + c.proxy);
    const std::optional<UrlTarget> target = install::downloader::detail::readUrlTarget(c.url);
    const std::optional<UrlTarget> proxy = install::downloader::detail::readUrlTarget(c.proxy);
    ASSERT_TRUE(target && proxy);
    EXPECT_TRUE(install::downloader::detail::isProxyScheme(proxy->scheme));
    EXPECT_EQ(install::downloader::detail::mayCarryHeadersThrough(*target, *proxy), c.allowed);
  }
}

}  // namespace
