#pragma once

#include <optional>
#include <string>

namespace engine {

// The parts of an http(s) address that decide where a request, and the secrets in its headers,
// may go. The same rules serve the desktop's libcurl client and the page's fetch.
struct HttpUrl {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address keeps its brackets ("[::1]")
  std::string port;    // digits, or empty

  // scheme://[user@]host[:port][/?#...]; none when the scheme, the host or the port is malformed.
  static std::optional<HttpUrl> Parse(const std::string& url);
  // A name or address of this machine: "localhost", [::1], or a dotted IPv4 address in
  // 127.0.0.0/8 (a host name that merely starts with "127." is not one).
  static bool IsLoopback(const std::string& host);
  // Empty when the URL may carry secrets (an API key header): https, or http to this machine;
  // otherwise why not.
  static std::string CheckSecure(const std::string& url);
  // scheme://host[:port] of the URL, for log lines (no path, no user information); empty when
  // the URL cannot be parsed.
  static std::string Origin(const std::string& url);
};

}  // namespace engine
