#include "platform/backend/QuitSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

namespace {
volatile std::sig_atomic_t g_received = 0;
std::mutex g_lastWordsMutex;
std::function<void()> g_lastWords;
bool g_done = false;

#if !defined(__EMSCRIPTEN__)
sem_t g_signalled;  // posted by the handler (sem_post may be called from one)
sem_t g_finished;   // posted when the game has quit by itself
std::once_flag g_watchdogStarted;

void OnSignal(int signal) {
  const int saved = errno;
  g_received = signal;
  ::sem_post(&g_signalled);
  errno = saved;
}

// Waits for a signal, then for the game to finish quitting; past the grace it ends the process.
void WatchOne() {
  while (::sem_wait(&g_signalled) != 0 && errno == EINTR) {
  }
  timespec deadline{};
  ::clock_gettime(CLOCK_REALTIME, &deadline);
  const long grace = static_cast<long>(QuitSignals::kGraceSeconds * 1e9);
  deadline.tv_nsec += grace;
  deadline.tv_sec += deadline.tv_nsec / 1000000000L;
  deadline.tv_nsec %= 1000000000L;
  int waited;
  while ((waited = ::sem_timedwait(&g_finished, &deadline)) != 0 && errno == EINTR) {
  }
  if (waited == 0) return;
  std::lock_guard lock(g_lastWordsMutex);
  if (g_done) return;
  const int signal = g_received;
  const std::string line = std::string("loopstage: SIG") + sigabbrev_np(signal) +
                           " not handled within a second (the game is busy); saving the settings and ending\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  if (g_lastWords) g_lastWords();
  ::_exit(128 + signal);
}

void StartWatchdog() {
  ::sem_init(&g_signalled, 0, 0);
  ::sem_init(&g_finished, 0, 0);
  std::thread([] {
    // The signals go to the game's own threads, not to the one that watches them.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    for (;;) WatchOne();
  }).detach();
}
#endif
}  // namespace

void QuitSignals::Install() {
#if defined(__EMSCRIPTEN__)
  // A page gets no signals (the browser closes it without asking; saves are written through as
  // they happen), so there is nothing to watch.
  g_received = 0;
#else
  std::call_once(g_watchdogStarted, StartWatchdog);
  // A run before this one (tests run several in one process) may have said it finished.
  while (::sem_trywait(&g_finished) == 0) {
  }
  g_received = 0;
  {
    std::lock_guard lock(g_lastWordsMutex);
    g_done = false;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the default action again for a second signal
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
#endif
}

int QuitSignals::Received() { return g_received; }

void QuitSignals::SetLastWords(std::function<void()> lastWords) {
  std::lock_guard lock(g_lastWordsMutex);
  g_lastWords = std::move(lastWords);
}

void QuitSignals::Finished() {
  std::lock_guard lock(g_lastWordsMutex);
  g_done = true;
  g_lastWords = nullptr;
#if !defined(__EMSCRIPTEN__)
  ::sem_post(&g_finished);
#endif
}

}  // namespace engine
