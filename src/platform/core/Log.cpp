/*
 * Passes each line to a bounded history, an open file, stderr when echo is on, and the sinks; the
 * free functions fall back to stderr while there is no Runtime.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Runtime.h"

namespace engine {

void Log::Write(const std::string& line) {
  lines_.push_back(line);
  if (lines_.size() > kKeptLines) lines_.pop_front();
  if (file_.is_open()) {
    file_ << line << '\n';
    // Flushed per line so that a crash does not lose buffered lines.
    file_.flush();
  }
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  for (auto& sink : sinks_) sink(line);
}

void Log::Notice(const std::string& line) {
  Write(line);
  // With echo on, Write has already printed the line.
  if (!echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

bool Log::OpenFile(const std::string& path) {
  file_.open(path, std::ios::out | std::ios::trunc);
  return file_.is_open();
}

void DebugLog(const std::string& line) {
  if (Runtime* rt = Runtime::TryGet()) {
    rt->log().Write(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void DebugNotice(const std::string& line) {
  if (Runtime* rt = Runtime::TryGet()) {
    rt->log().Notice(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace engine
