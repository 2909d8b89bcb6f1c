#include "analytics/AnalyticsUploader.h"

#include <loopstage/BuildConfig.h>

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsQueue.h"
#include "platform/core/Log.h"

namespace {

constexpr double kCancelMargin = 0.1;  // seconds

std::string Seconds(double s) {
  const long rounded = std::lround(s);
  return std::to_string(rounded) + " s";
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsQueue& queue, Settings settings)
    : _queue(queue), _settings(std::move(settings)), _readyAt(Clock::now()), _retryAt(Clock::now()) {}

void AnalyticsUploader::OnAppended() {
  // The first event after a quiet spell waits a little for others, so events travel in batches.
  if (_queue.size() == 1 && !_worker.busy())
    _readyAt =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_settings.batchDelay));
}

bool AnalyticsUploader::Due(Clock::time_point now) const {
  if (_queue.empty() || _worker.busy()) return false;
  const bool full = _queue.size() >= _settings.maxBatch;
  return now >= _retryAt && (full || now >= _readyAt);
}

void AnalyticsUploader::Update() {
  if (auto response = _worker.TakeResponse()) Collect(*response);
  if (Due(Clock::now())) Send(_settings.requestTimeoutMs);
}

void AnalyticsUploader::Finish() {
  using namespace std::chrono;
  const auto deadline = Clock::now() + duration_cast<Clock::duration>(duration<double>(_settings.quitBudget));
  auto left = [&] { return duration<double>(deadline - Clock::now()).count(); };
  if (auto response = _worker.TakeResponse()) Collect(*response);
  // A batch already in flight has the longer time-out of a normal request: stop waiting for it
  // early enough that cancelling it (noticed within 50 ms) still ends
  // within the budget. A last batch started here times out by itself at the deadline.
  const bool inFlight = _worker.busy();
  if (!inFlight && !_queue.empty()) Send(std::max(1L, static_cast<long>(left() * 1000.0)));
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
  if (!_settings.apiKey.empty()) request.headers.emplace_back("X-Api-Key", _settings.apiKey);
  for (const auto& entry : batch) request.body += entry.line + "\n";
  if (!_worker.Start(std::move(request))) return;
  _inFlightThrough = batch.back().id;
  _inFlightCount = batch.size();
}

void AnalyticsUploader::Collect(const engine::HttpResponse& response) {
  if (response.ok()) {
    _queue.RemoveThrough(_inFlightThrough);
    _backoff = 0.0;
    _retryAt = Clock::now();
    engine::DebugLog("Analytics: the collector took " + std::to_string(_inFlightCount) + " event(s)");
    return;
  }
  _backoff = _backoff == 0.0 ? _settings.firstBackoff : std::min(_backoff * 2.0, _settings.maxBackoff);
  _retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_backoff));
  const std::string why = response.status != 0 ? "HTTP " + std::to_string(response.status) : response.error;
  engine::DebugLog("Analytics: upload failed (" + why + "); " + std::to_string(_queue.size()) +
                   " event(s) kept, next try in " + Seconds(_backoff));
}
