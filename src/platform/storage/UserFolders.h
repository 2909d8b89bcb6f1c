#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The player's own folders, as the desktop names them (xdg-user-dirs).
class UserFolders {
 public:
  // The Music folder that `xdg-user-dir MUSIC` names; empty when the tool is missing, fails, or
  // answers with the home folder itself (its answer when no Music folder is set).
  static std::filesystem::path Music();
  // The path for a message: the home folder written as "~".
  static std::string Shown(const std::filesystem::path& path);
};

}  // namespace engine
