/*
 * Sends an HTTP POST through libcurl and blocks until it is answered, fails or is cancelled. Post
 * configures a fresh easy handle for each call, and Perform drives it through a multi handle so
 * that the cancel flag can be polled. Meanwhile KeepBody and KeepHeader fill the response as data
 * arrives. Failures are reported as error text, while an HTTP status such as 404 counts as a
 * completed transfer.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// Threads making their first request together wait here until the one global initialisation is
// done.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// May run many times per answer, so it appends. The data has no terminating zero, and returning
// any other count than was passed in makes libcurl abort the transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has no first character to keep, and the length computed below would be meaningless.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// One header line of the answer; a status line starts a new answer (after 100 Continue), so
// only the last answer's headers are kept.
size_t KeepHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string::npos) {
    // Splits at the first colon only, so "ETag: a:b" is kept as "etag" and "a:b". Repeated headers
    // stay separate entries in order of arrival.
    headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

// Runs the transfer, looking at `cancel` at least every 50 ms (also while waiting for an
// answer, when libcurl's own progress callback may stay silent for a second).
CURLcode Perform(CURL* curl, const std::atomic<bool>* cancel, bool& cancelled) {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK) return CURLE_FAILED_INIT;
  int running = 1;
  while (running) {
    // Tested before any work, so a flag already set on entry stops the request before it is sent.
    // One set after the transfer has finished does not discard the answer.
    if (cancel && cancel->load()) {
      cancelled = true;
      break;
    }
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    // Returns early when a socket becomes ready; 50 ms is only the longest wait.
    if (running) curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
  }
  // Stands unless a completion message for this handle replaces it, so leaving the loop on a multi
  // error is still reported as a failure.
  CURLcode result = cancelled ? CURLE_ABORTED_BY_CALLBACK : CURLE_RECV_ERROR;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == curl) result = message->data.result;
  }
  // Must come before the multi handle is cleaned up on return and before Post frees the easy
  // handle.
  curl_multi_remove_handle(multi.get(), curl);
  return result;
}

}  // namespace

// On failure or cancellation the response can still hold part of the body and headers, so callers
// should look at the error first.
HttpResponse HttpClient::Post(const HttpRequest& request, const std::atomic<bool>* cancel) {
  GlobalInit();
  HttpResponse response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start a transfer";
    return response;
  }
  // libcurl copies each string but not the list itself, so the list is freed only after Perform
  // returns.
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed; a 302 comes back as the response's status.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for timeouts, which is a problem in threaded programs.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
  // The total limit includes connecting, so 10000 ms to connect under a 3000 ms total becomes
  // 3000.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.connectTimeoutMs, request.timeoutMs));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // The body is not copied, so the request must stay unchanged until the transfer ends. The
  // explicit size lets it contain zero bytes.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, KeepHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.headers);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  bool cancelled = false;
  const CURLcode result = Perform(c, cancel, cancelled);
  curl_slist_free_all(headers);
  if (cancelled) {
    response.error = "cancelled";
    return response;
  }
  if (result != CURLE_OK) {
    // The buffer starts zeroed, so an empty first character means libcurl wrote no detail and the
    // generic text is used.
    response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  return response;
}

}  // namespace engine
