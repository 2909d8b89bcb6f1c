#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Files under the user data directory. Every write goes through a temporary file that is
// flushed and renamed over the target, so a crash leaves the old file or the new one, never
// half of one. A failed write can report why (the system's reason, "No space left on device").
class Files {
 public:
  static void SetPersistentDataPath(std::filesystem::path path);
  static const std::filesystem::path& PersistentDataPath();

  static bool DirectoryExists(const std::filesystem::path& path);
  static bool CreateDirectory(const std::filesystem::path& path);
  static bool FileExists(const std::filesystem::path& path);
  static bool Delete(const std::filesystem::path& path);
  static bool WriteAllBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                            std::string* error = nullptr);
  static bool WriteAllText(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
  // Size in bytes of a regular file, none when it does not exist or cannot be read.
  static std::optional<uintmax_t> FileSize(const std::filesystem::path& path);
  static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
  static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
  // Removes the temporaries that saves interrupted by a crash or a kill left below `root`
  // (NAME.tmp, NAME.tmp.XXXXXX, at most `depth` folders down), except one a running game is
  // still writing. Every save writes a new temporary, and a song's name is new each time, so
  // without this they would stay for ever.
  struct Sweep {
    std::vector<std::filesystem::path> removed;  // relative to root
    uintmax_t bytes = 0;
  };
  static Sweep RemoveStaleTemporaries(const std::filesystem::path& root, int depth = 3);

  // Hands a finished file to the player: where the platform keeps files out of the player's
  // reach (a browser page) it is offered as a download; elsewhere it stays where it was written.
  static void Offer(const std::filesystem::path& path);
  // A file its owner keeps open and writes itself (an append-only queue) was synced: the platform
  // takes it as changed, as it does the files written here.
  static void Synced(const std::filesystem::path& path);

  // Platform hooks: called after every change a write, append or delete made (a page writes its
  // storage through), and in place of the default Offer.
  using PathHook = std::function<void(const std::filesystem::path&)>;
  static void SetChangeHook(PathHook hook);
  static void SetOfferHook(PathHook hook);

 private:
  static bool WriteAtomically(const std::filesystem::path& path, const void* data, size_t size, std::string* error);
};

}  // namespace engine
