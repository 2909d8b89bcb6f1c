#pragma once

#include <atomic>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One POST and its answer. This pair and `HttpClient::Post` are all that a transport must provide:
// a second implementation (a browser's fetch, say) fills the same fields with the same meaning.
struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // name, value
  std::string body;                                          // sent with POST
  long timeoutMs = 30000;                                    // the whole exchange, connecting included
  long connectTimeoutMs = 10000;                             // reaching the server, within timeoutMs
};

struct HttpResponse {
  int status = 0;     // the HTTP status; 0 when no answer came
  std::string error;  // why no answer came (connection refused, time-out, cancelled...)
  std::string body;
  // The answer's headers, names in lower case, values without surrounding blanks, in the order
  // received (the last answer's only, after a 100 Continue).
  std::vector<std::pair<std::string, std::string>> headers;

  bool ok() const { return status >= 200 && status < 300; }
  // The value of the first header of that name (any case); empty when there is none.
  std::string Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
      if (SameName(key, name)) return value;
    return "";
  }

 private:
  static bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
};

// Blocking HTTP through libcurl, for worker threads. Only http and https are spoken, redirects
// are not followed (a request's headers never go to another host), TLS peers are verified.
// HttpUrl says which addresses may carry secrets.
class HttpClient {
 public:
  // POSTs the request's body. `cancel`, when given and set, ends the exchange within about 50 ms.
  static HttpResponse Post(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
