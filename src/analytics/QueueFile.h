#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The file behind the analytics queue, written on a thread of its own so that no frame waits on
// the disk. Lines are appended as they come, each in one write of the whole record; the file is
// synced once for a group of lines, at most `syncDelay` after the first line of the group. A
// killed game loses no line that reached the thread; a power cut loses at most the group not yet
// synced. A record the disk cannot take whole is cut back, so the file never ends in part of a
// line (and a fragment left by an older crash is closed with a newline before the next record).
//
// Calls are made from one thread (the game's); their effects on the file keep their order.
class QueueFile {
 public:
  // The write(2) the file calls; tests put a failing one in its place.
  using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
  static void SetWriteFunction(WriteFunction write);  // null: the system's write

  explicit QueueFile(std::filesystem::path path, double syncDelay = 1.0);
  ~QueueFile();  // writes and syncs what it was given, then ends the thread
  QueueFile(const QueueFile&) = delete;
  QueueFile& operator=(const QueueFile&) = delete;

  // Appends one line (without its newline).
  void Append(std::string line);
  // Writes the file anew with exactly these lines (atomically: the old file or the new one).
  // Appends handed over earlier are part of `lines`, so they are not written again.
  void Replace(std::vector<std::string> lines);
  // Deletes the file; appends handed over earlier are dropped.
  void Remove();
  // Waits until everything handed over is written and synced.
  void Flush();

  // Lines the disk did not take since the last call (a full disk), for the caller to report.
  size_t TakeFailedLines() { return _failed.exchange(0); }
  const std::filesystem::path& path() const { return _path; }

 private:
  struct Operation {
    enum class Kind { Append, Replace, Remove } kind;
    std::vector<std::string> lines;
  };
  using Clock = std::chrono::steady_clock;

  void Push(Operation operation, bool supersedes);
  void Run();
  void Apply(Operation& operation);
  bool AppendRecord(const std::string& line);
  bool OpenForAppend();
  void CloseFile();
  void Sync();

  std::filesystem::path _path;
  Clock::duration _syncDelay;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Operation> _operations;
  bool _busy = false;         // the thread holds operations it has not finished
  bool _flushWanted = false;  // a caller waits for the next sync
  bool _clean = true;         // everything handed over is written and synced
  bool _stop = false;
  std::atomic<size_t> _failed{0};
  // Owned by the thread:
  int _fd = -1;
  bool _dirty = false;  // written since the last sync
  Clock::time_point _dirtySince;
  std::thread _thread;
};
