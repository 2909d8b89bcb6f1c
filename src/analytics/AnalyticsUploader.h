#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "platform/net/HttpWorker.h"

class AnalyticsQueue;

// Sends the queued analytics events to the collector in batches over HTTP(S), on the engine's
// HTTP worker thread, so no frame waits on the network. Main thread only.
//
// A batch is one POST of the events' JSON lines (application/x-ndjson). What the answer does:
// - 2xx: the batch leaves the queue.
// - 4xx other than 408 and 429: the collector will never take this batch. It leaves the queue
//   and is set aside, with the answer, in a capped file beside the queue (and logged), so one
//   bad batch never blocks the events after it.
// - anything else, or no answer: the queue stays and the batch is tried again after a pause
//   that doubles from about a second up to a cap, each pause drawn between half and all of it
//   (so many games that failed together do not retry together); a `Retry-After` header (seconds
//   or a date) sets the pause instead, up to an hour.
// A collector that stored a batch but whose answer was lost gets it again: delivery is at least
// once, and each line's `event_id` lets the store drop the copy.
class AnalyticsUploader {
 public:
  enum class BodyFormat {
    Lines,       // the queued lines as they are; the key in "X-Api-Key"
    ClickHouse,  // object members as JSON text, for ClickHouse's JSONEachRow; the key as the
                 // password of `user` ("X-ClickHouse-User", "X-ClickHouse-Key")
  };

  struct Settings {
    std::string url;
    std::string apiKey;
    BodyFormat format = BodyFormat::Lines;
    std::string user = "loopstage";      // the ClickHouse user of the ClickHouse body format
    std::filesystem::path rejectedPath;  // where refused batches are set aside; empty: nowhere
    uintmax_t rejectedCap = 1 << 20;     // bytes the file of refused batches may hold
    double batchDelay = 2.0;             // seconds a first event waits for others to join its batch
    size_t maxBatch = 200;               // events in one request
    double firstBackoff = 1.0;
    double maxBackoff = 60.0;
    double maxRetryAfter = 3600.0;
    // Long enough for a collector that is slow but healthy: a batch timed out while the
    // collector still stores it arrives twice.
    long requestTimeoutMs = 30000;
    double quitBudget = 1.0;  // seconds the last try at quit may take
    uint32_t jitterSeed = std::random_device{}();
  };

  static constexpr const char* kRejectedFileName = "analytics-rejected.jsonl";

  AnalyticsUploader(AnalyticsQueue& queue, Settings settings);

  // A new event was appended to the queue.
  void OnAppended();
  // Every frame: takes the answer of the batch in flight and starts the next batch when due.
  void Update();
  // At quit: waits for the batch in flight, or sends one last batch, within the quit budget.
  void Finish();

  double backoff() const { return _backoff; }
  double pause() const { return _pause; }  // the pause before the retry now due; 0 after a success

  // "Retry-After" as seconds from now: a number of seconds or an HTTP date; negative when the
  // value is neither.
  static double RetryAfterSeconds(const std::string& value);
  // One queued line in the body format (unchanged for Lines).
  static std::string BodyLine(const std::string& line, BodyFormat format);

 private:
  using Clock = std::chrono::steady_clock;

  void Send(long timeoutMs);
  void Collect(const engine::HttpResponse& response);
  void Retry(const engine::HttpResponse& response);
  void SetAside(const engine::HttpResponse& response);
  bool Due(Clock::time_point now) const;

  AnalyticsQueue& _queue;
  Settings _settings;
  engine::HttpWorker _worker;
  std::mt19937 _random;
  uint64_t _inFlightThrough = 0;  // id of the last event of the batch in flight; 0: none
  size_t _inFlightCount = 0;
  Clock::time_point _readyAt;  // when the waiting events may leave (the batch delay)
  Clock::time_point _retryAt;  // when a failed batch may be tried again
  double _backoff = 0.0;       // the doubling pause after the last failure; 0 after a success
  double _pause = 0.0;
};
