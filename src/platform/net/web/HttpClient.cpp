// The page's HTTP client: the browser's fetch, run in the page's main thread for the worker thread
// of HttpWorker, which waits for it. The browser applies its own rules on top (CORS, mixed
// content); a redirect is not followed (it is reported as an error).
#include "platform/net/HttpClient.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/net/web/PageHttpCall.h"

namespace engine {

namespace {

struct UrlParts {
  std::string scheme, host, port;
};

// scheme://[user@]host[:port][/...]: enough to tell the scheme and the host apart.
bool Parse(const std::string& url, UrlParts& parts) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  parts.scheme = url.substr(0, colon);
  for (char& c : parts.scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::string authority = url.substr(colon + 3, url.find_first_of("/?#", colon + 3) - (colon + 3));
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return false;
  if (authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    parts.host = authority.substr(0, close + 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') parts.port = authority.substr(close + 2);
  } else {
    const size_t portColon = authority.rfind(':');
    parts.host = authority.substr(0, portColon);
    if (portColon != std::string::npos) parts.port = authority.substr(portColon + 1);
  }
  for (char& c : parts.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !parts.host.empty();
}

// A name or address of this machine: "localhost", ::1, or an IPv4 address in 127.0.0.0/8.
bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  int value = -1;
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      if (value < 0 || value > 255) return false;
      if (i < host.size()) ++dots;
      value = -1;
    } else if (std::isdigit(static_cast<unsigned char>(host[i]))) {
      value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
      if (value > 255) return false;
    } else {
      return false;
    }
  }
  return dots == 3;
}

}  // namespace

HttpResponse HttpClient::Post(const HttpRequest& request, const std::atomic<bool>* cancel) {
  HttpResponse response;
  PageHttpCall call;
  std::string headers;
  for (const auto& [name, value] : request.headers) headers += name + "\n" + value + "\n";
  call.Start(request.url, headers, request.body, request.timeoutMs);
  // The exchange runs in the page's main thread; this worker thread looks for its end, or for
  // the cancel, every 10 ms.
  bool cancelled = false;
  while (!call.Done()) {
    if (!cancelled && cancel && cancel->load()) {
      cancelled = true;
      call.Abort();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  response.status = call.status;
  response.body = call.TakeBody();
  response.headers = call.TakeHeaders();
  response.error = cancelled ? "cancelled" : call.TakeError();
  if (cancelled) response.status = 0;
  return response;
}

std::string HttpClient::CheckSecureUrl(const std::string& url) {
  UrlParts parts;
  if (!Parse(url, parts)) return "not a URL";
  if (parts.scheme == "https") return "";
  if (parts.scheme == "http" && IsLoopback(parts.host)) return "";
  if (parts.scheme == "http") return "plain http only to this machine; use https";
  return "scheme " + parts.scheme + " is not http or https";
}

std::string HttpClient::Origin(const std::string& url) {
  UrlParts parts;
  if (!Parse(url, parts)) return "";
  return parts.scheme + "://" + parts.host + (parts.port.empty() ? "" : ":" + parts.port);
}

}  // namespace engine
