#pragma once

#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The debug log: every line goes to each sink (a file given by --log, the console, tests).
class Log {
 public:
  using Sink = std::function<void(const std::string&)>;
  // Lines kept in memory; older ones drop out (the --log file and the sinks get every line).
  static constexpr size_t kKeptLines = 10000;

  void Write(const std::string& line);
  // A line the player should read even without --verbose: logged, and always on stderr.
  void Notice(const std::string& line);
  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  // Writes every following line to the file, one per line, flushed as written.
  bool OpenFile(const std::string& path);
  void SetEcho(bool echo) { echo_ = echo; }
  // The last lines of this run (kept for tests and scripts), at most kKeptLines.
  const std::deque<std::string>& lines() const { return lines_; }

 private:
  std::vector<Sink> sinks_;
  std::deque<std::string> lines_;
  std::ofstream file_;
  bool echo_ = false;
};

// Writes one line to the current runtime's debug log.
void DebugLog(const std::string& line);
// The same for a line that is also shown on stderr (Log::Notice).
void DebugNotice(const std::string& line);

}  // namespace engine
