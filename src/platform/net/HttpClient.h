#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // name, value
  std::string body;                                          // sent with POST
  long timeoutMs = 10000;                                    // the whole exchange, connecting included
};

struct HttpResponse {
  int status = 0;     // the HTTP status; 0 when no answer came
  std::string error;  // why no answer came (connection refused, time-out, cancelled...)
  std::string body;

  bool ok() const { return status >= 200 && status < 300; }
};

// Blocking HTTP through libcurl, for worker threads. Only http and https are spoken, redirects
// are not followed (a request's headers never go to another host), TLS peers are verified.
class HttpClient {
 public:
  // POSTs the request's body. `cancel`, when given and set, ends the exchange within about 50 ms.
  static HttpResponse Post(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

  // Empty when the URL may carry secrets (an API key header): https, or http to this machine
  // (127.0.0.0/8, ::1, localhost); otherwise why not.
  static std::string CheckSecureUrl(const std::string& url);
  // scheme://host[:port] of the URL, for log lines (no path, no user information); empty when
  // the URL cannot be parsed.
  static std::string Origin(const std::string& url);
};

}  // namespace engine
