// A signal ends the game even while its frame loop is stuck (a long load): the watchdog writes
// the settings and ends the process; a game that quits by itself is left to do so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/backend/QuitSignals.h"
#include "support/HeadlessFixture.h"

namespace {

struct Ending {
  int status = -1;
  double seconds = 0.0;
  bool ended = false;
};

// Starts `body` in a child once its signal handlers are installed, sends it SIGTERM, and waits
// at most `patience` seconds for it to end.
template <class Body>
Ending SignalChild(Body body, double patience = 10.0) {
  int ready[2];
  EXPECT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    engine::QuitSignals::Install();
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
    body();
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  EXPECT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  const auto start = std::chrono::steady_clock::now();
  ::kill(pid, SIGTERM);
  Ending ending;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < patience) {
    if (::waitpid(pid, &ending.status, WNOHANG) == pid) {
      ending.ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ending.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ending.ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return ending;
}

TEST(QuitSignals, ABusyGameIsEndedWithItsSettingsWritten) {
  const auto dir = testkit::MakeTempDir("quit-signals");
  const auto marker = dir / "settings-written";
  const Ending ending = SignalChild([&] {
    engine::QuitSignals::SetLastWords([&] { std::ofstream(marker) << "saved"; });
    // A load that never gives the frame back.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
    }
  });
  ASSERT_TRUE(ending.ended) << "still running " << ending.seconds << " s after SIGTERM";
  ASSERT_TRUE(WIFEXITED(ending.status));
  EXPECT_EQ(WEXITSTATUS(ending.status), 128 + SIGTERM);
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the last words were not run";
  std::filesystem::remove_all(dir);
}

TEST(QuitSignals, AGameThatQuitsByItselfIsLeftToFinish) {
  const auto dir = testkit::MakeTempDir("quit-signals");
  const auto marker = dir / "settings-written";
  const Ending ending = SignalChild([&] {
    engine::QuitSignals::SetLastWords([&] { std::ofstream(marker) << "saved"; });
    while (engine::QuitSignals::Received() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::QuitSignals::Finished();
    // Past the watchdog's grace: it must have stood down.
    std::this_thread::sleep_for(std::chrono::duration<double>(engine::QuitSignals::kGraceSeconds * 2));
    ::_exit(7);
  });
  ASSERT_TRUE(ending.ended);
  ASSERT_TRUE(WIFEXITED(ending.status));
  EXPECT_EQ(WEXITSTATUS(ending.status), 7);
  EXPECT_FALSE(std::filesystem::exists(marker));
  std::filesystem::remove_all(dir);
}

}  // namespace
