#include "analytics/QueueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/Files.h"

namespace {

std::atomic<QueueFile::WriteFunction> g_write{nullptr};

ssize_t WriteSome(int fd, const void* data, size_t size) {
  const QueueFile::WriteFunction write = g_write.load();
  return write ? write(fd, data, size) : ::write(fd, data, size);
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

}  // namespace

void QueueFile::SetWriteFunction(WriteFunction write) { g_write = write; }

QueueFile::QueueFile(std::filesystem::path path, double syncDelay)
    : _path(std::move(path)),
      _syncDelay(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(syncDelay))),
      _thread([this] { Run(); }) {}

QueueFile::~QueueFile() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  _changed.notify_all();
  _thread.join();
}

void QueueFile::Append(std::string line) {
  Operation operation{Operation::Kind::Append, {}};
  operation.lines.push_back(std::move(line));
  Push(std::move(operation), false);
}

void QueueFile::Replace(std::vector<std::string> lines) { Push({Operation::Kind::Replace, std::move(lines)}, true); }

void QueueFile::Remove() { Push({Operation::Kind::Remove, {}}, true); }

void QueueFile::Push(Operation operation, bool supersedes) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // A rewrite or a removal decides the whole file: what waits before it need not be written.
    if (supersedes) _operations.clear();
    _operations.push_back(std::move(operation));
    _clean = false;
  }
  _changed.notify_all();
}

void QueueFile::Flush() {
  std::unique_lock<std::mutex> lock(_mutex);
  _flushWanted = true;
  _changed.notify_all();
  _changed.wait(lock, [this] { return _operations.empty() && !_busy && _clean; });
}

void QueueFile::Run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    if (!_operations.empty()) {
      std::deque<Operation> operations;
      operations.swap(_operations);
      _busy = true;
      lock.unlock();
      for (Operation& operation : operations) Apply(operation);
      lock.lock();
      _busy = false;
      _clean = !_dirty;
      continue;
    }
    // The group of lines written since the last sync is synced once, when its delay is up, or
    // at once for a caller that waits or at the end.
    const bool due = _dirty && (_stop || _flushWanted || Clock::now() >= _dirtySince + _syncDelay);
    if (due) {
      lock.unlock();
      Sync();
      lock.lock();
      _clean = _operations.empty();
      continue;
    }
    if (_flushWanted) {
      _flushWanted = false;
      _changed.notify_all();
      continue;
    }
    if (_stop) break;
    if (_dirty) {
      _changed.wait_until(lock, _dirtySince + _syncDelay);
    } else {
      _changed.wait(lock);
    }
  }
  lock.unlock();
  CloseFile();
}

void QueueFile::Apply(Operation& operation) {
  switch (operation.kind) {
    case Operation::Kind::Append:
      if (!AppendRecord(operation.lines.front())) ++_failed;
      return;
    case Operation::Kind::Replace: {
      CloseFile();
      std::string text;
      for (const std::string& line : operation.lines) text += line + "\n";
      // The atomic write syncs the new file itself.
      if (!engine::Files::WriteAllText(_path, text)) _failed += operation.lines.size();
      return;
    }
    case Operation::Kind::Remove:
      CloseFile();
      engine::Files::Delete(_path);
      return;
  }
}

bool QueueFile::OpenForAppend() {
  if (_fd >= 0) return true;
  if (_path.has_parent_path()) engine::Files::CreateDirectory(_path.parent_path());
  _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (_fd < 0) return false;
  // A fragment left by a crash in the middle of a write ends on its own line, so the next record
  // starts a line of its own; the reader skips the fragment.
  struct stat st {};
  char last = '\n';
  if (::fstat(_fd, &st) == 0 && st.st_size > 0 && ::pread(_fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
    if (!WriteAll(_fd, "\n", 1) && ::ftruncate(_fd, st.st_size) != 0) {
      CloseFile();
      return false;
    }
  }
  return true;
}

bool QueueFile::AppendRecord(const std::string& line) {
  if (!OpenForAppend()) return false;
  struct stat st {};
  if (::fstat(_fd, &st) != 0) return false;
  const std::string record = line + "\n";
  if (WriteAll(_fd, record.data(), record.size())) {
    if (!_dirty) _dirtySince = Clock::now();
    _dirty = true;
    return true;
  }
  // A short write (a full disk, a file size limit) leaves part of the record: cut the file back
  // to where it was, so the queue holds whole lines only.
  if (::ftruncate(_fd, st.st_size) != 0) CloseFile();
  return false;
}

void QueueFile::Sync() {
  if (_fd >= 0) ::fdatasync(_fd);
  if (_fd >= 0 && _dirty) engine::Files::Synced(_path);
  _dirty = false;
}

void QueueFile::CloseFile() {
  if (_fd < 0) return;
  if (_dirty) ::fdatasync(_fd);
  if (_dirty) engine::Files::Synced(_path);
  _dirty = false;
  ::close(_fd);
  _fd = -1;
}
