#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "platform/core/Event.h"
#include "platform/core/Service.h"

namespace engine {

// The key-value preferences store: integer and float values by string key, held in memory and
// written to one JSON object (key -> number) by atomic replace. It is written by Flush(), when
// the application quits, pauses or loses focus (after the game's own handlers ran), and at most
// one second of real time after any write. A file that cannot be read as such an object, or
// that is larger than any real set of settings, is kept aside as prefs.json.bad and the store
// starts empty. Stored numbers are kept within the range of their type (a float that does not
// fit a float is left out, an integer past the int range is clamped to it).
class Prefs : public Service {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr double kAutoFlushSeconds = 1.0;
  static constexpr uintmax_t kMaxFileBytes = 1024 * 1024;

  // Raised with the reason when a flush fails (once per failure; the store stays dirty and
  // tries again at the next flush).
  Event<const std::string&> onWriteFailed;

  explicit Prefs(std::filesystem::path directory);

  // The store of the current runtime.
  static Prefs& Get();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  bool HoldsInt(const std::string& key) const {
    const auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second);
  }
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  bool Flush();
  // Writes the store now from any thread, with no event and no log line: for the watchdog that
  // ends a game which a signal could not reach (the game's own thread is busy).
  bool WriteNow();
  bool dirty() const { return dirty_; }
  // Why the last flush failed; empty after a flush that worked.
  const std::string& writeError() const { return writeError_; }
  const std::filesystem::path& path() const { return path_; }

  void EndFrame() override;
  void OnPause(bool paused) override;
  void OnFocus(bool focused) override;
  void OnQuit() override;
  void Shutdown() override;

 private:
  void Load();
  bool Write(std::string& error);
  void KeepAside(const std::string& why);
  void MarkDirty();

  std::filesystem::path path_;
  // Held while the values change or are written, so the watchdog's write sees a whole store.
  std::mutex mutex_;
  std::map<std::string, std::variant<int, float>> values_;
  std::string writeError_;
  bool dirty_ = false;
  double dirtySince_ = 0.0;
};

}  // namespace engine
