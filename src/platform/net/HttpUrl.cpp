/*
 * Splits an address into scheme, host and port, and judges from them whether it may carry secrets.
 * CheckSecure and Origin both go through Parse, so an address it refuses gets a reason from the
 * first and an empty string from the second. The checks look at the text alone: no name is
 * resolved and no state is kept between calls.
 */
#include "platform/net/HttpUrl.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for a negative char other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool AllOf(const std::string& text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

// Letters, digits and the few marks a registered name or an IPv4 address holds; anything else
// (blanks, controls, a backslash, a percent sign) makes the address unusable rather than guessed at.
bool IsHostName(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_';
  });
}

bool IsBracketedAddress(const std::string& host) {
  return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
         std::all_of(host.begin() + 1, host.end() - 1,
                     [](unsigned char c) { return std::isxdigit(c) != 0 || c == ':' || c == '.'; });
}

}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  HttpUrl parts;
  parts.scheme = Lower(url.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(parts.scheme.front())) ||
      !std::all_of(parts.scheme.begin(), parts.scheme.end(),
                   [](unsigned char c) { return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.'; }))
    return std::nullopt;
  const size_t start = colon + 3;
  // Without a path, query or fragment the search gives npos, and substr then takes the rest of the
  // text.
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  size_t hostEnd = authority.size();
  // Colons inside brackets belong to the address, so the port is looked for only behind the
  // bracket: "[::1]:80" gives hostEnd 5 and port "80".
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    hostEnd = close + 1;
  } else if (const size_t portColon = authority.rfind(':'); portColon != std::string::npos) {
    hostEnd = portColon;
  }
  parts.host = Lower(authority.substr(0, hostEnd));
  if (hostEnd < authority.size()) {
    if (authority[hostEnd] != ':') return std::nullopt;
    parts.port = authority.substr(hostEnd + 1);
    if (parts.port.empty() || parts.port.size() > 5 || !AllOf(parts.port, std::isdigit)) return std::nullopt;
  }
  if (!IsHostName(parts.host) && !IsBracketedAddress(parts.host)) return std::nullopt;
  return parts;
}

bool HttpUrl::IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  int value = -1;
  // Runs one step past the end so that the last number is checked like the others. A value of -1
  // means no digit yet, which refuses "127..0.1"; "127.1" fails on its single dot.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      if (value < 0) return false;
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

std::string HttpUrl::CheckSecure(const std::string& url) {
  const auto parts = Parse(url);
  if (!parts) return "not a URL";
  if (parts->scheme == "https") return "";
  // IsLoopback compares exactly, so it relies on Parse having lowered the host.
  if (parts->scheme == "http" && IsLoopback(parts->host)) return "";
  if (parts->scheme == "http") return "plain http only to this machine; use https";
  return "scheme " + parts->scheme + " is not http or https";
}

std::string HttpUrl::Origin(const std::string& url) {
  const auto parts = Parse(url);
  if (!parts) return "";
  return parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port);
}

}  // namespace engine
