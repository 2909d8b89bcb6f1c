#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One fetch() of the page's main thread, started from a worker thread, which polls for its end.
// The main thread fills the fields below and sets `done` last (PageHttp.js); the strings it
// hands over are malloc'd and freed here.
struct PageHttpCall {
  std::atomic<int32_t> done{0};
  int32_t status = 0;
  char* body = nullptr;
  int32_t bodyLength = 0;
  char* error = nullptr;
  char* headers = nullptr;  // the answer's headers: name and value, each followed by a newline

  PageHttpCall() = default;
  ~PageHttpCall();
  PageHttpCall(const PageHttpCall&) = delete;
  PageHttpCall& operator=(const PageHttpCall&) = delete;

  // `headers`: name and value, each followed by a newline.
  void Start(const std::string& url, const std::string& headers, const std::string& body, long timeoutMs);
  bool Done() const { return done.load(std::memory_order_acquire) != 0; }
  void Abort();
  std::string TakeBody();
  std::string TakeError();
  std::vector<std::pair<std::string, std::string>> TakeHeaders();
};

}  // namespace engine
