/*
 * Holds the waiting events in memory, oldest first, and mirrors them to a file. New events join at
 * the back; a caller copies a batch with Front and later gives the last id it dealt with to
 * RemoveThrough. Removing by id instead of by count stays right even when the capacity has pushed
 * out part of that batch in between.
 */
#include "analytics/AnalyticsQueue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {

// Parsing runs with exceptions off, so a line cut short comes back as discarded instead of
// throwing. Valid JSON that is not an object, such as 42, is refused too.
bool IsEventLine(const std::string& line) {
  const auto parsed = nlohmann::json::parse(line, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(std::filesystem::path path, size_t capacity, double syncDelay)
    : _file(std::move(path), syncDelay), _capacity(capacity) {}

void AnalyticsQueue::Load() {
  _entries.clear();
  _skipped = 0;
  const auto text = engine::Files::ReadAllText(path());
  if (!text) return;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (IsEventLine(line)) {
      // Ids are not stored in the file; each line read gets a fresh one.
      _entries.push_back({_nextId++, line});
    } else {
      ++_skipped;
    }
  }
  if (_skipped > 0) {
    engine::DebugLog("Analytics: skipped " + std::to_string(_skipped) + " damaged line(s) in " + path().string());
    Rewrite();
  }
  DropPastCapacity();
}

void AnalyticsQueue::Append(const std::string& line) {
  _entries.push_back({_nextId++, line});
  _file.Append(line);
  DropPastCapacity();
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Front(size_t count) const {
  const size_t n = std::min(count, _entries.size());
  return {_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(n)};
}

// With ids 5, 6 and 7 waiting, 6 leaves only 7, while 4 removes nothing and so causes no rewrite.
void AnalyticsQueue::RemoveThrough(uint64_t id) {
  const size_t before = _entries.size();
  while (!_entries.empty() && _entries.front().id <= id) _entries.pop_front();
  if (_entries.size() != before) Rewrite();
}

void AnalyticsQueue::Clear() {
  _entries.clear();
  _droppedInFile = 0;
  _file.Remove();
}

void AnalyticsQueue::ReportFailures() {
  if (const size_t failed = _file.TakeFailedLines(); failed > 0)
    engine::DebugLog("Analytics: cannot write " + std::to_string(failed) + " line(s) to " + path().string() +
                     "; they are sent from memory but would not outlive the run");
}

void AnalyticsQueue::DropPastCapacity() {
  if (_entries.size() <= _capacity) return;
  const size_t extra = _entries.size() - _capacity;
  _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(extra));
  _dropped += extra;
  // At the default capacity of 10000, the file is rewritten once 1000 dropped events have gathered
  // in it.
  _droppedInFile += extra;
  engine::DebugLog("Analytics: queue full, dropped the " + std::to_string(extra) + " oldest event(s) (" +
                   std::to_string(_dropped) + " in this run)");
  // The file keeps the dropped lines until a tenth of the capacity has gone, so a full queue
  // is not rewritten for every new event; a reader cuts a longer file to the capacity anyway.
  if (_droppedInFile >= std::max<size_t>(1, _capacity / 10)) Rewrite();
}

void AnalyticsQueue::Rewrite() {
  std::vector<std::string> lines;
  lines.reserve(_entries.size());
  for (const Entry& entry : _entries) lines.push_back(entry.line);
  _droppedInFile = 0;
  _file.Replace(std::move(lines));
}
