// The page's HTTP client: the browser's fetch, run in the page's main thread for the worker thread
// of HttpWorker, which waits for it. The browser applies its own rules on top (CORS, mixed
// content); a redirect is not followed (it is reported as an error).
#include "platform/net/HttpClient.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/net/web/PageHttpCall.h"

namespace engine {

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

}  // namespace engine
