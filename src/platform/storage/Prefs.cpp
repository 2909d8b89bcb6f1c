#include "platform/storage/Prefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/storage/Files.h"

namespace engine {

Prefs::Prefs(std::filesystem::path directory) : path_(std::move(directory) / kFileName) { Load(); }

Prefs& Prefs::Get() {
  Prefs* prefs = Runtime::Get().GetService<Prefs>();
  if (!prefs) {
    // A runtime without storage (some tests) gets an in-memory store in the working directory.
    prefs = &Runtime::Get().AddService(std::make_unique<Prefs>(Files::PersistentDataPath()));
  }
  return *prefs;
}

namespace {

using Value = std::variant<int, float>;

// Reads prefs.json: one object of key -> number, nothing else. Integers past the int range are
// clamped to it, also those too long for any integer type, which the parser would otherwise
// hand over as floats (99999999999999999999 would come back as 1e+20 and be written back as a
// float); a float past a float's range is left out, so its default is used.
class PrefsReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::map<std::string, Value> values;
  std::vector<std::string> notes;  // what was clamped or left out, for the log

  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_integer(number_integer_t v) override {
    if (v >= INT_MIN && v <= INT_MAX) return Int(static_cast<int>(v));
    return Past(v < 0, std::to_string(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= static_cast<number_unsigned_t>(INT_MAX)) return Int(static_cast<int>(v));
    return Past(false, std::to_string(v));
  }
  bool number_float(number_float_t v, const string_t& text) override {
    if (depth_ != 1) return false;
    if (text.find_first_of(".eE") == std::string::npos) return Past(v < 0, text);
    if (std::abs(v) <= std::numeric_limits<float>::max()) {
      values[key_] = static_cast<float>(v);
    } else {
      values.erase(key_);
      notes.push_back(key_ + " is " + text + ", past a float's range; using its default");
    }
    return true;
  }
  bool string(string_t&) override { return false; }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    // Only the one outer object: no nested ones, no second document.
    if (depth_ != 0 || seen_) return false;
    depth_ = 1;
    seen_ = true;
    return true;
  }
  bool key(string_t& key) override {
    key_ = key;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Int(int value) {
    if (depth_ != 1) return false;
    values[key_] = value;
    return true;
  }

  // An integer literal past the int range, clamped towards the side of its sign.
  bool Past(bool negative, const std::string& text) {
    const int clamped = negative ? INT_MIN : INT_MAX;
    if (!Int(clamped)) return false;
    notes.push_back(key_ + " is " + text + ", past the int range; read as " + std::to_string(clamped));
    return true;
  }

  int depth_ = 0;
  bool seen_ = false;
  std::string key_;
};

}  // namespace

void Prefs::Load() {
  if (!Files::FileExists(path_)) return;
  const auto size = Files::FileSize(path_);
  if (!size || *size > kMaxFileBytes) {
    KeepAside("is larger than 1 MB");
    return;
  }
  const auto text = Files::ReadAllText(path_);
  PrefsReader reader;
  if (!text || !nlohmann::json::sax_parse(*text, &reader)) {
    KeepAside("is unreadable");
    return;
  }
  values_ = std::move(reader.values);
  for (const std::string& note : reader.notes) DebugLog("Preferences: " + note);
}

void Prefs::KeepAside(const std::string& why) {
  // Keep the damaged file for inspection and start from defaults.
  const std::filesystem::path bad = path_.string() + ".bad";
  std::error_code ec;
  std::filesystem::rename(path_, bad, ec);
  DebugLog("Preferences file " + path_.string() + " " + why + "; kept as " + bad.filename().string() +
           ", starting from defaults");
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;  // a float under this key is not an integer
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;  // an integer under this key is not a float
}

void Prefs::MarkDirty() {
  if (!dirty_) {
    dirty_ = true;
    Runtime* rt = Runtime::TryGet();
    dirtySince_ = rt ? rt->time().realtimeSinceStartup() : 0.0;
  }
}

void Prefs::SetInt(const std::string& key, int value) {
  {
    std::lock_guard lock(mutex_);
    values_[key] = value;
  }
  MarkDirty();
}

void Prefs::SetFloat(const std::string& key, float value) {
  {
    std::lock_guard lock(mutex_);
    values_[key] = value;
  }
  MarkDirty();
}

void Prefs::DeleteKey(const std::string& key) {
  std::unique_lock lock(mutex_);
  if (values_.erase(key) == 0) return;
  lock.unlock();
  MarkDirty();
}

bool Prefs::WriteNow() {
  std::string error;
  return Write(error);
}

bool Prefs::Write(std::string& error) {
  std::lock_guard lock(mutex_);
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      doc[key] = *i;
    } else {
      // Floats are written as JSON numbers with a fraction so they read back as floats.
      const float f = std::get<float>(value);
      doc[key] = std::isfinite(f) ? static_cast<double>(f) : 0.0;
    }
  }
  std::string text = doc.dump(2);
  text.push_back('\n');
  return Files::WriteAllText(path_, text, &error);
}

bool Prefs::Flush() {
  std::string error;
  if (!Write(error)) {
    writeError_ = error;
    DebugLog("Could not write preferences to " + path_.string() + ": " + error);
    onWriteFailed.Invoke(writeError_);
    return false;
  }
  writeError_.clear();
  dirty_ = false;
  return true;
}

void Prefs::EndFrame() {
  if (!dirty_) return;
  Runtime* rt = Runtime::TryGet();
  if (rt && rt->time().realtimeSinceStartup() - dirtySince_ + 1e-6 >= kAutoFlushSeconds) Flush();
}

void Prefs::OnPause(bool paused) {
  if (paused) Flush();
}

void Prefs::OnFocus(bool focused) {
  if (!focused) Flush();
}

void Prefs::OnQuit() { Flush(); }

void Prefs::Shutdown() { Flush(); }

}  // namespace engine
