#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/HttpUrl.h"

namespace {

using engine::HttpUrl;

TEST(HttpUrlTest, SecretsTravelOnlyOverHttpsOrToThisMachine) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"https://collector.example/v1/events", true},
      {"https://collector.example:8443/", true},
      {"http://127.0.0.1:41234/v1/events", true},
      {"http://127.9.9.9/", true},
      {"http://localhost:8080/", true},
      {"HTTP://LocalHost:8080/", true},
      {"http://[::1]:8080/", true},
      {"http://collector.example/v1/events", false},
      {"http://127.0.0.1.collector.example/", false},
      {"http://127.0.0.256/", false},
      {"http://127.1/", false},
      {"http://10.0.0.1/", false},
      // The host is what follows the last @ of the authority, which ends at the first / ? or #.
      {"http://127.0.0.1@collector.example/", false},
      {"http://127.0.0.1:80@collector.example/", false},
      {"http://collector.example#@127.0.0.1/", false},
      {"http://collector.example?@127.0.0.1/", false},
      // Malformed hosts and ports are not read as this machine.
      {"http://127.0.0.1 .collector.example/", false},
      {"http://127.0.0.1:80x/", false},
      {"http://[::1]collector.example/", false},
      {"http://[::1/", false},
      {"ftp://collector.example/", false},
      {"file:///tmp/events", false},
      {"not a url", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HttpUrl::CheckSecure(c.url).empty(), c.accepted) << HttpUrl::CheckSecure(c.url);
  }
  EXPECT_EQ(HttpUrl::CheckSecure("http://collector.example/"), "plain http only to this machine; use https");
  EXPECT_EQ(HttpUrl::CheckSecure("ftp://collector.example/"), "scheme ftp is not http or https");
  EXPECT_EQ(HttpUrl::CheckSecure("nonsense"), "not a URL");
}

TEST(HttpUrlTest, ParsesTheSchemeHostAndPortInLowerCase) {
  const auto parts = HttpUrl::Parse("HTTPS://user:secret@Collector.Example:8443/v1/events?key=x#top");
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(parts->scheme, "https");
  EXPECT_EQ(parts->host, "collector.example");
  EXPECT_EQ(parts->port, "8443");
  const auto v6 = HttpUrl::Parse("http://[::1]:9000");
  ASSERT_TRUE(v6.has_value());
  EXPECT_EQ(v6->host, "[::1]");
  EXPECT_EQ(v6->port, "9000");
  EXPECT_FALSE(HttpUrl::Parse("http://collector.example:/").has_value());
  EXPECT_FALSE(HttpUrl::Parse("://collector.example/").has_value());
}

TEST(HttpUrlTest, TheOriginLeavesOutThePathAndAnyUserInformation) {
  EXPECT_EQ(HttpUrl::Origin("https://user:secret@collector.example:8443/v1/events?key=x"),
            "https://collector.example:8443");
  EXPECT_EQ(HttpUrl::Origin("http://127.0.0.1/v1"), "http://127.0.0.1");
  EXPECT_EQ(HttpUrl::Origin("nonsense"), "");
}

}  // namespace
