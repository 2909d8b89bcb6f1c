#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The player's data folder: $XDG_DATA_HOME/loopstage (by default ~/.local/share/loopstage).
// Earlier versions kept it in $XDG_DATA_HOME/Loopstage/Loopstage; the first start after the
// change moves that folder over, so no setting, take or song is left behind.
class DataFolder {
 public:
  // The default folder; empty when neither XDG_DATA_HOME nor HOME says where.
  static std::filesystem::path Default();
  // The folder earlier versions used.
  static std::filesystem::path Old();

  // Moves `from` into `to`. When `to` does not exist the folder is renamed (or copied and
  // removed across file systems); when it does, each entry that `to` lacks is moved in and the
  // entries both have stay where they are (`to`'s are newer), so nothing is overwritten. Empty
  // folders left behind go, up to the parent of `from`. Returns the log lines of what it did.
  static std::vector<std::string> MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace engine
