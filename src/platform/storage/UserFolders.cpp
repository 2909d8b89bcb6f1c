/*
 * Finds the player's music folder by asking a desktop tool, and shortens paths for messages.
 * Music() runs the tool through FirstLine(), which hands back an empty string for every failure,
 * so a caller has one case to check. Both public functions read the home folder anew from the
 * environment on each call and keep no state.
 */
#include "platform/storage/UserFolders.h"

#include <fcntl.h>
#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

extern char** environ;

namespace engine {

namespace {

// An unset HOME and an empty one both give an empty path, which the callers take as no home known.
std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::path();
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// The first line the program writes, run with these arguments (no shell in between).
std::string FirstLine(const char* program, const char* argument) {
#if defined(__EMSCRIPTEN__)
  // A page runs no programs: it has no user folders besides its own storage.
  (void)program;
  (void)argument;
  return "";
#else
  constexpr size_t kMaxAnswer = 4096;
  int pipeEnds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made on its standard
  // output by dup2 stays open there.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string answer;
  if (spawned == 0) {
    char buffer[512];
    // A read of 0 means that every write end is closed, so the parent must have closed its own
    // copy first or this loop would never end. An interrupted read is tried again.
    for (ssize_t n; answer.size() < kMaxAnswer && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(pipeEnds[0]);
  if (spawned != 0) return "";
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return answer.substr(0, answer.find('\n'));
#endif
}

}  // namespace

std::filesystem::path UserFolders::Music() {
  const std::filesystem::path music = FirstLine("xdg-user-dir", "MUSIC");
  // A relative answer would depend on the working directory, so it counts as none.
  if (music.empty() || !music.is_absolute()) return {};
  if (const std::filesystem::path home = Home(); !home.empty() && SameFolder(music, home)) return {};
  return music;
}

std::string UserFolders::Shown(const std::filesystem::path& path) {
  const std::filesystem::path home = Home();
  if (home.empty()) return path.string();
  const std::filesystem::path relative = path.lexically_relative(home);
  // With home /home/u, /home/u/Music gives "Music" and is shown as ~/Music, while /srv/a gives
  // "../../srv/a" and is returned unchanged.
  if (relative.empty() || *relative.begin() == "..") return path.string();
  return "~/" + relative.string();
}

}  // namespace engine
