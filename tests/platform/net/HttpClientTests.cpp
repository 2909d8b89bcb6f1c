#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace {

using engine::HttpClient;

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
