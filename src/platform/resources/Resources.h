#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Assets by resource path ("Icons/Cute/Orange", "Configuration"), looked up in the search
// folders in order (hand-made resources first, then generated ones), loaded once and cached.
// A missing resource yields null and one log line; a file that fails to load yields null at
// once until it changes.
class Resources {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

  static Resources& Get();

  void SetSearchPaths(std::vector<std::filesystem::path> paths) { searchPaths_ = std::move(paths); }
  void AddSearchPath(std::filesystem::path path) { searchPaths_.push_back(std::move(path)); }
  const std::vector<std::filesystem::path>& searchPaths() const { return searchPaths_; }

  // Where a file that no search folder holds may still come from (a page fetches the data it did
  // not download first): given a relative file name, the local file it put in place, or none.
  using Fetcher = std::function<std::optional<std::filesystem::path>(const std::string& file)>;
  void SetFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

  // The first existing file for the resource path with one of the extensions (or as given).
  std::optional<std::filesystem::path> Resolve(const std::string& path,
                                               const std::vector<std::string>& extensions) const;

  // A type's loader and the file extensions it reads, in order of preference.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = {std::move(extensions),
                                            [loader](const std::filesystem::path& f) -> std::any {
                                              std::shared_ptr<T> asset = loader(f);
                                              if (!asset) return {};
                                              return Cached{asset, asset};
                                            }};
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    std::any found = LoadAny(std::type_index(typeid(T)), path);
    if (!found.has_value()) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(std::any_cast<const Cached&>(found).asset);
  }

  // A JSON document ("Configuration" reads Configuration.json).
  std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);

  // Whether an asset of this type and path is loaded and cached (loading it costs nothing).
  template <class T>
  bool Holds(const std::string& path) const {
    return cache_.count(std::make_pair(std::type_index(typeid(T)), path)) > 0;
  }

  // How many assets of a type have been read from files (cache misses that loaded).
  template <class T>
  uint64_t FileLoads() const {
    const auto it = fileLoads_.find(std::type_index(typeid(T)));
    return it == fileLoads_.end() ? 0 : it->second;
  }

  // Forgets a cached asset, as an engine may release one it no longer needs.
  void Release(const std::string& path);
  void ReleaseAll() {
    cache_.clear();
    failed_.clear();
  }
  // Forgets the cached assets that nothing else holds (those of a screen the player left), so
  // that they go; returns how many. JSON documents stay.
  size_t ReleaseUnused();

 private:
  // A loaded asset (a std::shared_ptr<T>) and a second handle on it that tells how many hold it.
  struct Cached {
    std::any asset;
    std::shared_ptr<const void> uses;
  };
  struct Entry {
    std::vector<std::string> extensions;
    std::function<std::any(const std::filesystem::path&)> load;
  };
  std::any LoadAny(std::type_index type, const std::string& path);

  std::vector<std::filesystem::path> searchPaths_;
  Fetcher fetcher_;
  std::map<std::type_index, Entry> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::any> cache_;
  std::map<std::type_index, uint64_t> fileLoads_;
  std::map<std::pair<std::type_index, std::string>, uint64_t> failed_;  // fingerprint of the failed file
};

}  // namespace engine
