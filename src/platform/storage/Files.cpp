/*
 * Reads, writes, deletes and sweeps files, reporting failure through return values. Both write
 * calls funnel into one routine that fills a locked temporary beside the target, flushes it,
 * renames it into place and then calls the change hook. That lock is also what the sweep tests to
 * tell an abandoned temporary from one in use. The data path and the two hooks are process-wide
 * state without locking of their own.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path g_dataPath = std::filesystem::current_path();

// write may take fewer bytes than asked: if 4 of 10 are taken, the pointer advances by 4 and the
// loop goes on with 6. A call interrupted by a signal is simply repeated.
bool WriteFully(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Records the reason of the last failed system call, when the caller asked for one.
bool Fail(std::string* error, const char* step) {
  // Reads errno, so it must run straight after the failed call. The constant false lets callers
  // write "step || Fail(...)".
  if (error) *error = std::string(step) + ": " + std::strerror(errno);
  return false;
}

// Opens a fresh temporary file beside `path`. The usual name is PATH.tmp, replaced if a crash left
// one behind; when something that is not a file blocks that name (a folder), a unique
// PATH.tmp.XXXXXX is used instead, so one stray entry never stops every later save.
// The temporary is locked while it is written (the lock goes with the process), so the sweep of
// stale temporaries at start never takes one that another running game is writing.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
  temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
  // Only errors that mean something unusable holds the name (a folder, a symlink, a socket, a
  // running program) lead to the unique name; the rest are returned to the caller.
  if (fd >= 0 || (errno != EISDIR && errno != ELOOP && errno != ENXIO && errno != ETXTBSY)) return fd;
  std::string pattern = path.string() + ".tmp.XXXXXX";
  // mkostemp fills in the XXXXXX inside pattern, so the name is known only afterwards. It creates
  // the file as 0600, hence the wider mode set below.
  const int unique = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (unique >= 0) {
    ::fchmod(unique, 0644);
    ::flock(unique, LOCK_EX | LOCK_NB);
    temp = pattern;
  }
  return unique;
}

// A name OpenTemporary gives: NAME.tmp or NAME.tmp.XXXXXX.
bool IsTemporaryName(const std::string& name) {
  // For "a.json.tmp.x1Y2z3" the rest is ".x1Y2z3", a dot and six characters, so it matches;
  // "a.tmp.bak" leaves four characters and does not. A bare ".tmp" has no name before it and is
  // refused.
  const auto at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0) return false;
  const std::string rest = name.substr(at + 4);
  return rest.empty() || (rest.size() == 7 && rest[0] == '.');
}

// Removes a temporary no running process writes (it can be locked at once); its size, or none.
std::optional<uintmax_t> RemoveIfStale(const std::filesystem::path& file) {
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<uintmax_t> removed;
  // The order matters: type and lock are checked on the open descriptor before the name is
  // unlinked, so a file whose writer holds the lock is left in place.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::unlink(file.c_str()) == 0)
    removed = static_cast<uintmax_t>(st.st_size);
  ::close(fd);
  return removed;
}

Files::PathHook& ChangeHook() {
  static Files::PathHook hook;
  return hook;
}

Files::PathHook& OfferHook() {
  static Files::PathHook hook;
  return hook;
}

void Changed(const std::filesystem::path& path) {
  if (ChangeHook()) ChangeHook()(path);
}
}  // namespace

void Files::SetChangeHook(PathHook hook) { ChangeHook() = std::move(hook); }
void Files::SetOfferHook(PathHook hook) { OfferHook() = std::move(hook); }

// Nothing is written here; the caller's own sync is passed on to the same hook that saves use.
void Files::Synced(const std::filesystem::path& path) { Changed(path); }

void Files::Offer(const std::filesystem::path& path) {
  if (OfferHook()) OfferHook()(path);
}

void Files::SetPersistentDataPath(std::filesystem::path path) { g_dataPath = std::move(path); }
const std::filesystem::path& Files::PersistentDataPath() { return g_dataPath; }

bool Files::DirectoryExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so success is judged by
  // whether the folder is there now.
  return DirectoryExists(path);
}

bool Files::FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  const bool removed = std::filesystem::remove(path, ec);
  // Removing a path that does not exist returns false and does not call the hook.
  if (removed) Changed(path);
  return removed;
}

bool Files::WriteAtomically(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
  // The result is not checked, because a missing folder makes opening the temporary fail, and that
  // is reported.
  if (path.has_parent_path()) CreateDirectory(path.parent_path());
  std::filesystem::path temp;
  const int fd = OpenTemporary(path, temp);
  if (fd < 0) return Fail(error, "cannot create the temporary file");
  // Each step runs only if the ones before it succeeded, so the error keeps the first failure's
  // reason.
  bool ok = WriteFully(fd, data, size) || Fail(error, "cannot write");
  // The data must be on disk before the rename; otherwise a crash could leave the new name
  // pointing at incomplete content.
  ok = ok && (::fsync(fd) == 0 || Fail(error, "cannot flush to disk"));
  // The descriptor is closed even after a failure, but a close error is reported only when nothing
  // failed earlier.
  if (::close(fd) != 0 && ok) ok = Fail(error, "cannot close");
  ok = ok && (std::rename(temp.c_str(), path.c_str()) == 0 || Fail(error, "cannot replace the file"));
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  // A failure from here on is not reported, since the new content already stands under its final
  // name.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  Changed(path);
  return true;
}

bool Files::WriteAllBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return WriteAtomically(path, bytes.data(), bytes.size(), error);
}

bool Files::WriteAllText(const std::filesystem::path& path, const std::string& text, std::string* error) {
  return WriteAtomically(path, text.data(), text.size(), error);
}

std::optional<uintmax_t> Files::FileSize(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, which callers can tell from none, the answer for a file
  // that cannot be opened.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Files::Sweep Files::RemoveStaleTemporaries(const std::filesystem::path& root, int depth) {
  Sweep sweep;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied,
                                                   ec);
  for (const std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    // Entries directly in root have depth 0. With a depth of 3, root/a/b/c/x.tmp is still looked
    // at, while a folder root/a/b/c/d is not entered.
    if (it.depth() >= depth) it.disable_recursion_pending();
    // A separate error code, so that one entry whose type cannot be read is skipped without ending
    // the loop, which stops on ec.
    std::error_code typeError;
    // is_regular_file follows links, so links to files need their own test.
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (!IsTemporaryName(it->path().filename().string())) continue;
    if (const auto size = RemoveIfStale(it->path())) {
      sweep.removed.push_back(it->path().lexically_relative(root));
      sweep.bytes += *size;
    }
  }
  return sweep;
}

}  // namespace engine
