#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"

namespace engine {

// Runs one HTTP POST at a time on its own thread, so the frame loop never waits on the network.
// The owner starts a request and collects its response in a later frame; the thread starts with
// the first request and ends with the worker (cancelling what is in flight).
class HttpWorker {
 public:
  HttpWorker() = default;
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // False when a request is still in flight or its response not yet taken.
  bool Start(HttpRequest request);
  // The response of the finished request, once; empty while it runs or when none was started.
  std::optional<HttpResponse> TakeResponse();
  // True while a request runs or its response waits to be taken.
  bool busy() const;
  // Waits at most `seconds` for the request in flight to finish; true when none is in flight.
  bool WaitFinished(double seconds);
  // Ends the request in flight within about 50 ms.
  void Cancel() { _cancel = true; }

 private:
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _changed;
  std::optional<HttpRequest> _request;    // waiting for the thread
  bool _running = false;                  // the thread is sending
  std::optional<HttpResponse> _response;  // finished, not yet taken
  bool _stop = false;
  std::atomic<bool> _cancel{false};
  std::thread _thread;
};

}  // namespace engine
