#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace {

using engine::HttpClient;

TEST(HttpClientTest, SecretsTravelOnlyOverHttpsOrToThisMachine) {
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
      {"http://[::1]:8080/", true},
      {"http://collector.example/v1/events", false},
      {"http://127.0.0.1.collector.example/", false},
      {"http://10.0.0.1/", false},
      {"ftp://collector.example/", false},
      {"file:///tmp/events", false},
      {"not a url", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HttpClient::CheckSecureUrl(c.url).empty(), c.accepted) << HttpClient::CheckSecureUrl(c.url);
  }
}

TEST(HttpClientTest, TheOriginLeavesOutThePathAndAnyUserInformation) {
  EXPECT_EQ(HttpClient::Origin("https://user:secret@collector.example:8443/v1/events?key=x"),
            "https://collector.example:8443");
  EXPECT_EQ(HttpClient::Origin("http://127.0.0.1/v1"), "http://127.0.0.1");
  EXPECT_EQ(HttpClient::Origin("nonsense"), "");
}

TEST(HttpClientTest, ARefusedConnectionIsAnErrorWithoutAStatus) {
  engine::HttpRequest request;
  request.url = "http://127.0.0.1:1/";  // port 1: nothing listens there
  request.timeoutMs = 2000;
  const engine::HttpResponse response = HttpClient::Post(request);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.error.empty());
}

}  // namespace
