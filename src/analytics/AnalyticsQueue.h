#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

// The durable queue of analytics events: one JSON object a line in a file of the data directory,
// mirrored in memory. A line is appended whole or not at all, so a full disk never leaves a
// fragment that the next event would be glued onto; a damaged line met while reading is skipped
// and counted, and the rest of the queue is kept. Past the capacity the oldest events go.
// Used on the main thread only.
class AnalyticsQueue {
 public:
  static constexpr size_t kCapacity = 10000;

  struct Entry {
    uint64_t id;  // rising in the order of appending; never reused within a run
    std::string line;
  };

  // The write(2) the queue calls; tests put a failing one in its place.
  using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
  static void SetWriteFunction(WriteFunction write);  // null: the system's write

  explicit AnalyticsQueue(std::filesystem::path path, size_t capacity = kCapacity);

  // Reads the file into memory; lines that are not JSON objects are skipped, counted and logged.
  void Load();
  // Appends one line (without its newline) to the file and to memory; false, with the file as it
  // was, when it cannot be written whole.
  bool Append(const std::string& line);
  // The oldest `count` entries (fewer when the queue is shorter).
  std::vector<Entry> Front(size_t count) const;
  // Removes every entry up to and including `id`, and writes the file anew (atomically).
  void RemoveThrough(uint64_t id);

  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  size_t skippedLines() const { return _skipped; }   // damaged lines met by Load
  size_t droppedEvents() const { return _dropped; }  // oldest events dropped past the capacity
  const std::filesystem::path& path() const { return _path; }

 private:
  bool WriteRecord(const std::string& line);
  void Rewrite();
  void DropPastCapacity();

  std::filesystem::path _path;
  size_t _capacity;
  std::deque<Entry> _entries;
  uint64_t _nextId = 1;
  size_t _skipped = 0;
  size_t _dropped = 0;
};
