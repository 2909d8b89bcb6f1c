/*
 * Passes one request at a time to a background thread and holds the answer until it is collected.
 * A job moves from _request through _running to _response, all guarded by _mutex, while _changed
 * wakes both the idle thread and callers waiting for the end.
 */
#include "platform/net/HttpWorker.h"

#include <chrono>

namespace engine {

HttpWorker::~HttpWorker() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  // Ends a Post in progress, which would otherwise hold up the join below.
  _cancel = true;
  _changed.notify_all();
  if (_thread.joinable()) _thread.join();
}

bool HttpWorker::Start(HttpRequest request) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_request || _running || _response) return false;
    _request = std::move(request);
    _cancel = false;
  }
  if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  _changed.notify_all();
  return true;
}

std::optional<HttpResponse> HttpWorker::TakeResponse() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::optional<HttpResponse> out = std::move(_response);
  _response.reset();
  return out;
}

bool HttpWorker::busy() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _request || _running || _response;
}

bool HttpWorker::WaitFinished(double seconds) {
  std::unique_lock<std::mutex> lock(_mutex);
  return _changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !_request && !_running; });
}

void HttpWorker::Run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _changed.wait(lock, [this] { return _stop || _request; });
    if (_stop) return;
    HttpRequest request = std::move(*_request);
    _request.reset();
    _running = true;
    // Sending without the lock lets busy() and TakeResponse() return at once; _running covers the
    // gap in which both optionals are empty.
    lock.unlock();
    HttpResponse response = HttpClient::Post(request, &_cancel);
    lock.lock();
    _running = false;
    _response = std::move(response);
    _changed.notify_all();
  }
}

}  // namespace engine
