#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/net/HttpWorker.h"

class AnalyticsQueue;

// Sends the queued analytics events to the collector in batches over HTTP(S), on the engine's
// HTTP worker thread, so no frame waits on the network. Only a batch that the collector answered
// with a 2xx status leaves the queue; any other answer, or none, keeps the queue and retries
// after a pause that doubles from about a second up to a cap. Main thread only.
//
// A batch is one POST of the events' JSON lines (application/x-ndjson), the API key in the
// "X-Api-Key" header. A collector that stored a batch but whose answer was lost gets it again:
// delivery is at least once.
class AnalyticsUploader {
 public:
  struct Settings {
    std::string url;
    std::string apiKey;
    double batchDelay = 2.0;  // seconds a first event waits for others to join its batch
    size_t maxBatch = 200;    // events in one request
    double firstBackoff = 1.0;
    double maxBackoff = 60.0;
    long requestTimeoutMs = 10000;
    double quitBudget = 1.0;  // seconds the last try at quit may take
  };

  AnalyticsUploader(AnalyticsQueue& queue, Settings settings);

  // A new event was appended to the queue.
  void OnAppended();
  // Every frame: takes the answer of the batch in flight and starts the next batch when due.
  void Update();
  // At quit: waits for the batch in flight, or sends one last batch, within the quit budget.
  void Finish();

  double backoff() const { return _backoff; }

 private:
  using Clock = std::chrono::steady_clock;

  void Send(long timeoutMs);
  void Collect(const engine::HttpResponse& response);
  bool Due(Clock::time_point now) const;

  AnalyticsQueue& _queue;
  Settings _settings;
  engine::HttpWorker _worker;
  uint64_t _inFlightThrough = 0;  // id of the last event of the batch in flight
  size_t _inFlightCount = 0;
  Clock::time_point _readyAt;  // when the waiting events may leave (the batch delay)
  Clock::time_point _retryAt;  // when a failed batch may be tried again
  double _backoff = 0.0;       // the pause after the last failure; 0 after a success
};
