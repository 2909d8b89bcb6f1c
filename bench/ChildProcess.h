// Runs the game binary as a child process for the start-up and memory benchmarks.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace childprocess {

struct Result {
  int status = -1;            // exit status, or -1 when it did not exit normally
  double secondsToLine = -1;  // from the start until `line` showed in the log, or -1
  long peakResidentKiB = 0;   // the child's peak resident memory
};

inline bool LogHas(const std::filesystem::path& log, const std::string& line) {
  std::ifstream in(log);
  std::string text;
  while (std::getline(in, text)) {
    if (text.find(line) != std::string::npos) return true;
  }
  return false;
}

// Starts `args` (args[0] is the program) with the environment changed by `env` ("NAME=value"),
// watches `log` for `line` every half millisecond, and waits for the child to end.
inline Result Run(const std::vector<std::string>& args, const std::vector<std::string>& env,
                  const std::filesystem::path& log, const std::string& line) {
  std::filesystem::remove(log);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Result result;
  int status = 0;
  rusage usage{};
  while (true) {
    if (result.secondsToLine < 0 && !line.empty() && LogHas(log, line)) {
      result.secondsToLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    usleep(500);
  }
  if (result.secondsToLine < 0 && !line.empty() && LogHas(log, line)) {
    result.secondsToLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakResidentKiB = usage.ru_maxrss;
  return result;
}

}  // namespace childprocess
