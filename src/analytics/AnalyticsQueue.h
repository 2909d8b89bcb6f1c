#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "analytics/QueueFile.h"

// The durable queue of analytics events: one JSON object a line in a file of the data directory,
// mirrored in memory. The file is written by a `QueueFile` off the game thread: a new event is
// appended as one whole line (the file is never rewritten for it) and synced with the others of
// its group. The file is rewritten only when a batch has left, when a damaged line was met, or
// when the events dropped past the capacity reach a tenth of it. A damaged line met while reading
// is skipped and counted, and the rest of the queue is kept. Past the capacity the oldest events
// go. Used on the main thread only.
class AnalyticsQueue {
 public:
  static constexpr size_t kCapacity = 10000;

  struct Entry {
    uint64_t id;  // rising in the order of appending; never reused within a run
    std::string line;
  };

  explicit AnalyticsQueue(std::filesystem::path path, size_t capacity = kCapacity, double syncDelay = 1.0);

  // Reads the file into memory; lines that are not JSON objects are skipped, counted and logged.
  void Load();
  // Appends one line (without its newline) to memory and hands it to the file.
  void Append(const std::string& line);
  // The oldest `count` entries (fewer when the queue is shorter).
  std::vector<Entry> Front(size_t count) const;
  // Removes every entry up to and including `id`, and has the file written anew.
  void RemoveThrough(uint64_t id);
  // Forgets every event and deletes the file.
  void Clear();
  // Waits until the file holds what was handed to it (tests, and the end of the run).
  void Flush() { _file.Flush(); }
  // Logs the lines the disk refused since the last call; each frame.
  void ReportFailures();

  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  size_t skippedLines() const { return _skipped; }   // damaged lines met by Load
  size_t droppedEvents() const { return _dropped; }  // oldest events dropped past the capacity
  const std::filesystem::path& path() const { return _file.path(); }

 private:
  void Rewrite();
  void DropPastCapacity();

  QueueFile _file;
  size_t _capacity;
  std::deque<Entry> _entries;
  uint64_t _nextId = 1;
  size_t _skipped = 0;
  size_t _dropped = 0;
  size_t _droppedInFile = 0;  // dropped from memory, still in the file until the next rewrite
};
