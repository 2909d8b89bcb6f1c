/*
 * Builds node trees by running a registered factory on a freshly created node. Full paths are
 * looked up first, then path prefixes in the order they were registered. The registry sits in a
 * service of the current runtime, created on first use, so its registrations belong to that
 * runtime.
 */
#include "platform/resources/Templates.h"

#include "platform/core/Runtime.h"

namespace engine {

Templates& Templates::Get() {
  Runtime& rt = Runtime::Get();
  struct Holder : Service {
    Templates templates;
  };
  auto* holder = rt.GetService<Holder>();
  if (!holder) holder = &rt.AddService(std::make_unique<Holder>());
  return holder->templates;
}

void Templates::Register(const std::string& path, Factory factory) { exact_[path] = std::move(factory); }

void Templates::RegisterPrefix(const std::string& prefix, PrefixFactory factory) {
  prefixes_.emplace_back(prefix, std::move(factory));
}

bool Templates::Exists(const std::string& path) const {
  if (exact_.count(path)) return true;
  // A matching prefix is enough here, so Instantiate can still return null when the family's
  // factory refuses the path.
  for (const auto& [prefix, factory] : prefixes_) {
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

Node* Templates::Instantiate(const std::string& path, Node* parent) {
  Scene& scene = Runtime::Get().scene();
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  CreationBatch batch(scene);
  Node* root = scene.CreateNode(name, parent);
  if (auto it = exact_.find(path); it != exact_.end()) {
    it->second(*root);
    return root;
  }
  // A factory that returns false passes the same root on to the next matching prefix, along with
  // anything it already added.
  for (const auto& [prefix, factory] : prefixes_) {
    if (path.rfind(prefix, 0) == 0 && factory(path, *root)) return root;
  }
  DebugLog("Template not found: " + path);
  scene.DestroyImmediate(root);
  return nullptr;
}

}  // namespace engine
