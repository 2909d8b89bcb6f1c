#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The page's files. The data directory lives in the browser's IndexedDB (mounted and read back
// by the page script before the game starts); after a frame in which a save changed it, the
// changes are written through to IndexedDB in one transaction, so a file replaced atomically is
// stored whole or not at all. Resources the first download did not hold are fetched from the
// site's data folder on first use. A finished file offered to the player is downloaded.
class PageStorage {
 public:
  // Installs the hooks of Files and Resources.
  static void Install(const std::filesystem::path& dataDirectory);
  // Writes the data directory through to IndexedDB when something changed it since the last call.
  static void WriteThrough();
  // The local copy of a resource file fetched from the site ("Icons/Cute/Orange.png"), or none
  // when the site does not have it.
  static std::optional<std::filesystem::path> Fetch(const std::string& file);
};

}  // namespace engine
