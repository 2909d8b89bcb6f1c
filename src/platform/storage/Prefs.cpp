#include "platform/storage/Prefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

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

// An integer from the file, clamped to the int range (a hand-edited -99999999999 reads as the
// smallest int rather than wrapping round to some positive number).
int ClampedInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(value.get<uint64_t>(), INT_MAX));
  return static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), INT_MIN, INT_MAX));
}

}  // namespace

void Prefs::Load() {
  if (!Files::FileExists(path_)) return;
  const auto size = Files::FileSize(path_);
  if (!size || *size > kMaxFileBytes) {
    KeepAside("is larger than 1 MB");
    return;
  }
  const auto text = Files::ReadAllText(path_);
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  bool valid = doc.is_object();
  if (valid) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (!it->is_number()) valid = false;
    }
  }
  if (!valid) {
    KeepAside("is unreadable");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_number_integer()) {
      values_[it.key()] = ClampedInt(*it);
    } else if (const double d = it->get<double>(); std::abs(d) <= std::numeric_limits<float>::max()) {
      values_[it.key()] = static_cast<float>(d);
    } else {
      DebugLog("Preferences: " + it.key() + " is out of range; using its default");
    }
  }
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
  values_[key] = value;
  MarkDirty();
}

void Prefs::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  MarkDirty();
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) MarkDirty();
}

bool Prefs::Flush() {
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
  std::string error;
  if (!Files::WriteAllText(path_, text, &error)) {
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
