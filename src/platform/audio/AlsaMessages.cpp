#include "platform/audio/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::vector<std::string>& Kept() {
  static std::vector<std::string> kept;
  return kept;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Enough for a day of ALSA's complaints; it repeats the same few lines at each open.
constexpr size_t kMaxKept = 200;

// The signature of ALSA's snd_lib_error_handler_t.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

__attribute__((format(printf, 5, 6))) void Keep(const char* file, int line, const char* function, int err,
                                                const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string entry = "Audio: ALSA " + std::string(file ? file : "?") + ":" + std::to_string(line) + " (" +
                      (function ? function : "?") + ") " + text;
  (void)err;
  const std::lock_guard<std::mutex> lock(Guard());
  if (Kept().size() < kMaxKept) Kept().push_back(std::move(entry));
}

void Install() {
  // SDL loads libasound itself when it tries ALSA; loading the same library here first shares
  // its one error handler. Where there is no libasound there is nothing to quieten.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Keep);
  // Kept loaded for the whole process: the handler must stay valid while SDL uses ALSA.
}
#else
void Install() {}
#endif

}  // namespace

void AlsaMessages::Capture() {
  static std::once_flag once;
  std::call_once(once, Install);
}

std::vector<std::string> AlsaMessages::Take() {
  const std::lock_guard<std::mutex> lock(Guard());
  std::vector<std::string> taken;
  taken.swap(Kept());
  return taken;
}

}  // namespace engine
