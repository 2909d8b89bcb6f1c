/*
 * Works out the player's data folder from the environment and carries the contents of an older
 * folder into the current one. The move tries the whole folder first; when the target already
 * exists, or that move fails, it merges entry by entry and then prunes the folders left empty.
 * Entries that could not be moved are gathered along the way and end up in the returned log lines.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path DataHome() {
  // A relative XDG_DATA_HOME is passed over like an empty one, since it would make the folder
  // depend on the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
  return {};
}

// Renames, or copies and then removes when the two are on different file systems.
bool Move(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  ec.clear();
  // The source is removed only after the whole copy succeeded, so a failed copy leaves it
  // complete. Symlinks are copied as links, not followed.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) return false;
  fs::remove_all(from, ec);
  return !ec;
}

// Moves every entry of `from` that `to` lacks; descends into folders both have. Counts what it
// moved and what it had to leave.
void Merge(const fs::path& from, const fs::path& to, int& moved, std::vector<std::string>& kept) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    const fs::path target = to / entry.path().filename();
    std::error_code exists;
    // symlink_status does not follow links, so even a dangling link in the target counts as
    // present and is not renamed over.
    if (!fs::exists(fs::symlink_status(target, exists))) {
      std::error_code moveError;
      if (Move(entry.path(), target, moveError)) {
        ++moved;
      } else {
        kept.push_back(entry.path().string() + " where it was (" + moveError.message() + ")");
      }
    } else if (entry.is_directory() && fs::is_directory(target)) {
      // With songs/a and songs/b here and only songs/a in the target, b moves and a is kept. A
      // folder the target lacks moves whole and counts as one.
      Merge(entry.path(), target, moved, kept);
    } else {
      kept.push_back(entry.path().string() + " where it was (" + to.string() + " has its own)");
    }
  }
}

void RemoveIfEmpty(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

// Children go first, so a folder that held only empty folders is itself empty when its turn comes.
// Linked folders are not entered.
void RemoveEmptyFolders(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory() && !entry.is_symlink()) RemoveEmptyFolders(entry.path());
  RemoveIfEmpty(folder);
}

}  // namespace

fs::path DataFolder::Default() {
  const fs::path home = DataHome();
  // Without this check an empty home would give the relative path "loopstage".
  return home.empty() ? fs::path() : home / "loopstage";
}

fs::path DataFolder::Old() {
  const fs::path home = DataHome();
  return home.empty() ? fs::path() : home / "Loopstage" / "Loopstage";
}

std::vector<std::string> DataFolder::MoveOver(const fs::path& from, const fs::path& to) {
  std::vector<std::string> log;
  std::error_code ec;
  if (from.empty() || !fs::is_directory(from, ec)) return log;
  if (!fs::exists(to, ec)) {
    fs::create_directories(to.parent_path(), ec);
    if (std::error_code moveError; Move(from, to, moveError)) {
      log.push_back("Data folder moved from " + from.string() + " to " + to.string());
      RemoveIfEmpty(from.parent_path());
      return log;
    } else {
      log.push_back("Data folder: cannot move " + from.string() + " to " + to.string() + " (" + moveError.message() +
                    "); moving its files one by one");
    }
    // The merge moves entries into this folder, so it must exist even though the move of the whole
    // folder failed.
    fs::create_directories(to, ec);
  }
  int moved = 0;
  std::vector<std::string> kept;
  Merge(from, to, moved, kept);
  RemoveEmptyFolders(from);
  RemoveIfEmpty(from.parent_path());
  log.push_back("Data folder: moved " + std::to_string(moved) + " entr" + (moved == 1 ? "y" : "ies") + " from " +
                from.string() + " to " + to.string());
  for (const std::string& path : kept) log.push_back("Data folder: kept " + path);
  return log;
}

}  // namespace engine
