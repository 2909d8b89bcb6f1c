#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/DataFile.h"

namespace engine {

namespace {
std::shared_ptr<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  auto doc = std::make_shared<nlohmann::json>();
  std::string error;
  if (!DataFile::Read(file, file.string(), *doc, error)) {
    DebugLog("Resource refused: " + error);
    return nullptr;
  }
  return doc;
}

// A resource path names a file below a search folder: relative, with no "." or ".." step and
// no NUL, so a path from data ("/etc/passwd", "../../secret") cannot reach outside the folders.
bool InsideTheRoots(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::filesystem::path p(path);
  // is_absolute alone is not enough: on Windows "C:x" and "/x" are not absolute, yet joining them
  // to a folder can discard that folder.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    if (part == "." || part == "..") return false;
  }
  return true;
}
}  // namespace

Resources& Resources::Get() {
  Runtime& rt = Runtime::Get();
  struct Holder : Service {
    Resources resources;
  };
  auto* holder = rt.GetService<Holder>();
  if (!holder) {
    holder = &rt.AddService(std::make_unique<Holder>());
    holder->resources.RegisterLoader<nlohmann::json>({".json"}, ReadJson);
  }
  return holder->resources;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions) const {
  if (!InsideTheRoots(path)) return std::nullopt;
  for (const auto& dir : searchPaths_) {
    for (const auto& ext : extensions) {
      std::filesystem::path candidate = dir / (path + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / path, ec)) return dir / path;
  }
  if (fetcher_) {
    for (const auto& ext : extensions) {
      if (auto fetched = fetcher_(path + ext)) return fetched;
    }
  }
  return std::nullopt;
}

std::any Resources::LoadAny(std::type_index type, const std::string& path) {
  const auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const auto failed = failed_.find(key);
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    DebugLog("No loader for the type of resource " + path);
    return {};
  }
  const auto file = Resolve(path, loader->second.extensions);
  if (!file) {
    DebugLog("Resource not found: " + path);
    return {};
  }
  // A failed load is remembered with the file as it was: asked for again, the same file is
  // refused at once (a lookup may run every frame); a changed file is tried again.
  if (failed != failed_.end() && DataFile::Fingerprint(*file) == failed->second) return {};
  std::any value = loader->second.load(*file);
  if (value.has_value()) {
    cache_[key] = value;
    failed_.erase(key);
    ++fileLoads_[type];
  } else if (const auto print = DataFile::Fingerprint(*file)) {
    failed_[key] = *print;
  }
  return value;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& path) {
  return Load<nlohmann::json>(path);
}

size_t Resources::ReleaseUnused() {
  // The cache holds two references of its own: the asset and the handle that counts. Documents
  // stay: they are small, and read again on every screen.
  const std::type_index document(typeid(nlohmann::json));
  return std::erase_if(cache_, [&](const auto& kv) {
    const auto& uses = std::any_cast<const Cached&>(kv.second).uses;
    return kv.first.first != document && uses.use_count() <= 2;
  });
}

void Resources::Release(const std::string& path) {
  // Drops the path for every type it was loaded as; it must be spelled as it was when loaded.
  std::erase_if(cache_, [&](const auto& kv) { return kv.first.second == path; });
}

}  // namespace engine
