/*
 * Moves events from the queue to the collector one batch at a time. Update drives the cycle: it
 * hands a finished answer to Collect, then asks Due whether Send may start the next batch. Sent
 * events stay in the queue until Collect has judged the answer: a success or a refusal removes
 * them by the last id sent, while other outcomes go to Retry, which moves _retryAt ahead. Finish
 * takes the same steps at quit, within a time budget.
 */
#include "analytics/AnalyticsUploader.h"

#include <loopstage/BuildConfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analytics/AnalyticsQueue.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {

constexpr double kCancelMargin = 0.1;   // seconds
constexpr size_t kAnswerExcerpt = 200;  // characters of a refusal kept and logged

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

std::chrono::steady_clock::duration After(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// 408 and 429 are left out because they are temporary: the same batch may pass later. A 404 counts
// as refused; a 503, or status 0, does not and leads to a retry.
bool Refused(int status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

// The answer's first characters on one line, for the log and the file of refused batches.
std::string Excerpt(const std::string& body) {
  std::string text = body.substr(0, kAnswerExcerpt);
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// Both times start at now, so events already in the queue are due at the first Update, without the
// batch delay.
AnalyticsUploader::AnalyticsUploader(AnalyticsQueue& queue, Settings settings)
    : _queue(queue),
      _settings(std::move(settings)),
      _random(_settings.jitterSeed),
      _readyAt(Clock::now()),
      _retryAt(Clock::now()) {}

double AnalyticsUploader::RetryAfterSeconds(const std::string& value) {
  if (value.empty()) return -1.0;
  // Ten or more digits become 1e9 without being parsed, since std::stod throws on a number beyond
  // double's range. Retry caps the result anyway.
  if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return value.size() > 9 ? 1e9 : std::stod(value);
  // The format takes "GMT" as literal text, so the fields are UTC and need timegm; mktime would
  // read them as local time. A date already past gives 0, not a negative number, which would mean
  // an unreadable value.
  std::tm date{};
  const char* end = strptime(value.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
  if (!end || *end != '\0') return -1.0;
  return std::max(0.0, std::difftime(timegm(&date), std::time(nullptr)));
}

// For ClickHouse, {"props":{"level":3}} becomes {"props":"{\"level\":3}"}, while plain strings and
// numbers stay as they are. A line that does not parse as an object goes out unchanged.
std::string AnalyticsUploader::BodyLine(const std::string& line, BodyFormat format) {
  if (format == BodyFormat::Lines) return line;
  auto parsed = nlohmann::json::parse(line, nullptr, false);
  if (!parsed.is_object()) return line;
  for (auto& [key, value] : parsed.items())
    if (value.is_structured()) value = value.dump();
  return parsed.dump();
}

void AnalyticsUploader::OnAppended() {
  // The first event after a quiet spell waits a little for others, so events travel in batches.
  if (_queue.size() == 1 && !_worker.busy()) _readyAt = Clock::now() + After(_settings.batchDelay);
}

// A full batch skips the batch delay but still waits for _retryAt, so a long queue cannot cut a
// retry pause short.
bool AnalyticsUploader::Due(Clock::time_point now) const {
  if (_queue.empty() || _worker.busy()) return false;
  const bool full = _queue.size() >= _settings.maxBatch;
  return now >= _retryAt && (full || now >= _readyAt);
}

void AnalyticsUploader::Update() {
  // Collect comes first because it may shorten the queue or move _retryAt, and Due reads both.
  if (auto response = _worker.TakeResponse()) Collect(*response);
  if (Due(Clock::now())) Send(_settings.requestTimeoutMs);
}

void AnalyticsUploader::Finish() {
  using namespace std::chrono;
  const auto deadline = Clock::now() + After(_settings.quitBudget);
  auto left = [&] { return duration<double>(deadline - Clock::now()).count(); };
  // An answer that has already arrived is settled first, so its events are not sent again below
  // and any pause it asks for counts.
  if (auto response = _worker.TakeResponse()) Collect(*response);
  // A batch already in flight has the longer time-out of a normal request: stop waiting for it
  // early enough that cancelling it (noticed within 50 ms) still ends within the budget. A last
  // batch started here times out by itself at the deadline. A collector that asked for a pause
  // (Retry-After) is left alone.
  const bool inFlight = _worker.busy();
  const bool asked = Clock::now() < _retryAt;
  // The time-out is kept at 1 ms or more, even if the budget is already spent.
  if (!inFlight && !asked && !_queue.empty()) Send(std::max(1L, static_cast<long>(left() * 1000.0)));
  const double wait = inFlight ? left() - kCancelMargin : left();
  if (!_worker.WaitFinished(std::max(0.0, wait))) {
    _worker.Cancel();
    return;  // the worker ends the transfer and is joined when the uploader goes
  }
  if (auto response = _worker.TakeResponse()) Collect(*response);
}

void AnalyticsUploader::Send(long timeoutMs) {
  const auto batch = _queue.Front(_settings.maxBatch);
  if (batch.empty()) return;
  engine::HttpRequest request;
  request.url = _settings.url;
  request.timeoutMs = timeoutMs;
  request.headers = {{"Content-Type", "application/x-ndjson"},
                     {"User-Agent", std::string("loopstage/") + loopstage::build::kVersion}};
  if (_settings.format == BodyFormat::ClickHouse) {
    request.headers.emplace_back("X-ClickHouse-User", _settings.user);
    request.headers.emplace_back("X-ClickHouse-Key", _settings.apiKey);
  } else if (!_settings.apiKey.empty()) {
    request.headers.emplace_back("X-Api-Key", _settings.apiKey);
  }
  for (const auto& entry : batch) request.body += BodyLine(entry.line, _settings.format) + "\n";
  if (!_worker.Start(std::move(request))) return;
  // Recorded once the worker has accepted the request. Removal goes by id, so events appended
  // during the transfer stay queued.
  _inFlightThrough = batch.back().id;
  _inFlightCount = batch.size();
}

void AnalyticsUploader::Collect(const engine::HttpResponse& response) {
  if (_inFlightThrough == 0) return;  // no batch was sent
  if (response.ok()) {
    _queue.RemoveThrough(_inFlightThrough);
    _backoff = _pause = 0.0;
    _retryAt = Clock::now();
    engine::DebugLog("Analytics: the collector took " + std::to_string(_inFlightCount) + " event(s)");
  } else if (Refused(response.status)) {
    // Must come before RemoveThrough, because SetAside reads the refused events back from the
    // queue.
    SetAside(response);
    _queue.RemoveThrough(_inFlightThrough);
    _backoff = _pause = 0.0;
    _retryAt = Clock::now();
  } else {
    Retry(response);
  }
  _inFlightThrough = 0;
}

void AnalyticsUploader::Retry(const engine::HttpResponse& response) {
  // With the default settings, failures in a row give 1, 2, 4, 8, 16, 32 and then 60 seconds. The
  // drawn pause is kept apart in _pause, so the jitter does not feed into the doubling.
  _backoff = _backoff == 0.0 ? _settings.firstBackoff : std::min(_backoff * 2.0, _settings.maxBackoff);
  std::uniform_real_distribution<double> share(0.5, 1.0);
  _pause = _backoff * share(_random);
  std::string asked;
  // A value of 0 is valid and allows a retry at once; a negative one means no usable header and
  // leaves the drawn pause. With the default cap, "7200" gives 3600 seconds.
  if (const double retryAfter = RetryAfterSeconds(response.Header("Retry-After")); retryAfter >= 0.0) {
    _pause = std::min(retryAfter, _settings.maxRetryAfter);
    asked = " (Retry-After)";
  }
  _retryAt = Clock::now() + After(_pause);
  const std::string why = response.status != 0 ? "HTTP " + std::to_string(response.status) : response.error;
  engine::DebugLog("Analytics: upload failed (" + why + "); " + std::to_string(_queue.size()) +
                   " event(s) kept, next try in " + Seconds(_pause) + asked);
}

void AnalyticsUploader::SetAside(const engine::HttpResponse& response) {
  const std::string answer = Excerpt(response.body);
  std::string where = "not kept";
  if (!_settings.rejectedPath.empty()) {
    nlohmann::json record{{"status", response.status}, {"answer", answer}, {"events", nlohmann::json::array()}};
    for (const auto& entry : _queue.Front(_inFlightCount))
      if (entry.id <= _inFlightThrough) record["events"].push_back(entry.line);
    // The newest refusals are kept: older ones go once the file would pass its cap.
    std::vector<std::string> kept;
    if (const auto text = engine::Files::ReadAllText(_settings.rejectedPath)) {
      std::istringstream in(*text);
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) kept.push_back(line);
    }
    kept.push_back(record.dump());
    uintmax_t size = 0;
    // Counts back from the newest record, including newlines, until the next would pass the cap.
    // With the default 1048576 bytes and records of 400000, 500000 and 300000, the last two fit
    // (800002) and the first is dropped. If the new record alone is too big, first stays at
    // kept.size() and the file is left as it was.
    size_t first = kept.size();
    while (first > 0 && size + kept[first - 1].size() + 1 <= _settings.rejectedCap) size += kept[--first].size() + 1;
    std::string text;
    for (size_t i = first; i < kept.size(); ++i) text += kept[i] + "\n";
    if (first < kept.size() && engine::Files::WriteAllText(_settings.rejectedPath, text))
      where = "set aside in " + _settings.rejectedPath.string();
  }
  engine::DebugLog("Analytics: the collector refused " + std::to_string(_inFlightCount) + " event(s) (HTTP " +
                   std::to_string(response.status) + (answer.empty() ? "" : ": " + answer) + "); " + where);
}
