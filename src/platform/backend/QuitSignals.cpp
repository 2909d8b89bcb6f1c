#include "platform/backend/QuitSignals.h"

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t g_received = 0;

void OnSignal(int signal) { g_received = signal; }
}  // namespace

void QuitSignals::Install() {
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the default action again for a second signal
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int QuitSignals::Received() { return g_received; }

}  // namespace engine
