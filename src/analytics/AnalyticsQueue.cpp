#include "analytics/AnalyticsQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {

AnalyticsQueue::WriteFunction g_write = nullptr;

ssize_t WriteSome(int fd, const void* data, size_t size) {
  return g_write ? g_write(fd, data, size) : ::write(fd, data, size);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = WriteSome(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// True when the file ends in a fragment: its last byte is not a newline.
bool EndsInFragment(int fd, off_t size) {
  if (size == 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

bool IsEventLine(const std::string& line) {
  const auto parsed = nlohmann::json::parse(line, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}

}  // namespace

void AnalyticsQueue::SetWriteFunction(WriteFunction write) { g_write = write; }

AnalyticsQueue::AnalyticsQueue(std::filesystem::path path, size_t capacity)
    : _path(std::move(path)), _capacity(capacity) {}

void AnalyticsQueue::Load() {
  _entries.clear();
  _skipped = 0;
  const auto text = engine::Files::ReadAllText(_path);
  if (!text) return;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (IsEventLine(line)) {
      _entries.push_back({_nextId++, line});
    } else {
      ++_skipped;
    }
  }
  if (_skipped > 0) {
    engine::DebugLog("Analytics: skipped " + std::to_string(_skipped) + " damaged line(s) in " + _path.string());
    Rewrite();
  }
  DropPastCapacity();
}

bool AnalyticsQueue::Append(const std::string& line) {
  if (!WriteRecord(line)) return false;
  _entries.push_back({_nextId++, line});
  DropPastCapacity();
  return true;
}

bool AnalyticsQueue::WriteRecord(const std::string& line) {
  if (_path.has_parent_path()) engine::Files::CreateDirectory(_path.parent_path());
  const int fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // A fragment left by a crash in the middle of a write ends on its own line, so this record
  // starts a line of its own; the reader skips the fragment.
  const std::string record = (EndsInFragment(fd, st.st_size) ? "\n" : "") + line + "\n";
  bool ok = WriteAll(fd, record.data(), record.size()) && ::fdatasync(fd) == 0;
  // A short write (a full disk, a file size limit) leaves part of the record: cut the file back
  // to where it was, so the queue holds whole lines only.
  if (!ok && ::ftruncate(fd, st.st_size) != 0) ok = false;
  ::close(fd);
  return ok;
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Front(size_t count) const {
  const size_t n = std::min(count, _entries.size());
  return {_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(n)};
}

void AnalyticsQueue::RemoveThrough(uint64_t id) {
  const size_t before = _entries.size();
  while (!_entries.empty() && _entries.front().id <= id) _entries.pop_front();
  if (_entries.size() != before) Rewrite();
}

void AnalyticsQueue::DropPastCapacity() {
  if (_entries.size() <= _capacity) return;
  const size_t extra = _entries.size() - _capacity;
  _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(extra));
  _dropped += extra;
  engine::DebugLog("Analytics: queue full, dropped the " + std::to_string(extra) + " oldest event(s) (" +
                   std::to_string(_dropped) + " in this run)");
  Rewrite();
}

void AnalyticsQueue::Rewrite() {
  std::string text;
  for (const Entry& entry : _entries) text += entry.line + "\n";
  if (!engine::Files::WriteAllText(_path, text)) engine::DebugLog("Analytics: cannot rewrite " + _path.string());
}
