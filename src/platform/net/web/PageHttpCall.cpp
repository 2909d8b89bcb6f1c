/*
 * Carries one HTTP exchange between a worker thread and the page's script, with the PageHttpCall
 * object itself as the shared memory. Start passes the request and the object's address, and the
 * Take methods turn the answer's C strings into C++ ones. Those fields are not atomic, so read
 * them only after Done() returns true, and keep the object alive until then.
 */
#include "platform/net/web/PageHttpCall.h"

#include <cstddef>
#include <cstdlib>

// PageHttp.js: runs in the page's main thread (queued there from the calling thread).
extern "C" {
void loopstage_http_post(const char* url, const char* headers, const char* body, int32_t bodyLength, int32_t timeoutMs,
                         engine::PageHttpCall* call);
void loopstage_http_abort(engine::PageHttpCall* call);
}

namespace engine {

// PageHttp.js writes the fields by these offsets.
static_assert(offsetof(PageHttpCall, status) == 4 && offsetof(PageHttpCall, body) == 8 &&
              offsetof(PageHttpCall, bodyLength) == 12 && offsetof(PageHttpCall, error) == 16 &&
              offsetof(PageHttpCall, headers) == 20);

PageHttpCall::~PageHttpCall() {
  // Whatever a Take method has already collected is null here, and free ignores null.
  std::free(body);
  std::free(error);
  std::free(headers);
}

void PageHttpCall::Start(const std::string& url, const std::string& requestHeaders, const std::string& requestBody,
                         long timeoutMs) {
  // The strings stay alive until Done(): the caller waits for it.
  loopstage_http_post(url.c_str(), requestHeaders.c_str(), requestBody.data(), static_cast<int32_t>(requestBody.size()),
                      static_cast<int32_t>(timeoutMs), this);
}

void PageHttpCall::Abort() { loopstage_http_abort(this); }

std::string PageHttpCall::TakeBody() {
  // The explicit length keeps zero bytes in the body, whereas the error and header texts end at
  // their first one.
  std::string text = body ? std::string(body, static_cast<size_t>(bodyLength)) : std::string();
  std::free(body);
  body = nullptr;
  return text;
}

std::vector<std::pair<std::string, std::string>> PageHttpCall::TakeHeaders() {
  std::vector<std::pair<std::string, std::string>> list;
  const std::string text = headers ? std::string(headers) : std::string();
  std::free(headers);
  headers = nullptr;
  size_t at = 0;
  // For "a\n1\nb\n2\n" the first round finds newlines at 1 and 3, stores ("a", "1") and goes on at
  // 4. An empty value is kept; a pair lacking its closing newline is dropped.
  while (at < text.size()) {
    const size_t nameEnd = text.find('\n', at);
    if (nameEnd == std::string::npos) break;
    const size_t valueEnd = text.find('\n', nameEnd + 1);
    if (valueEnd == std::string::npos) break;
    list.emplace_back(text.substr(at, nameEnd - at), text.substr(nameEnd + 1, valueEnd - nameEnd - 1));
    at = valueEnd + 1;
  }
  return list;
}

std::string PageHttpCall::TakeError() {
  std::string text = error ? std::string(error) : std::string();
  std::free(error);
  error = nullptr;
  return text;
}

}  // namespace engine
