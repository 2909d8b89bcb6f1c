#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Node;

// Templates by resource path ("Prefabs/Characters/Cute/Orange"): factories that build a node
// tree. Instantiate makes the tree under a parent at local position zero with no rotation, in
// one creation batch, so every component of the tree wakes once the whole tree exists.
class Templates {
 public:
  // Builds the template's content on `root`, a fresh node already named after the template.
  using Factory = std::function<void(Node& root)>;
  // For families of templates read from data: returns false when it has no such template.
  using PrefixFactory = std::function<bool(const std::string& path, Node& root)>;

  static Templates& Get();

  void Register(const std::string& path, Factory factory);
  void RegisterPrefix(const std::string& prefix, PrefixFactory factory);
  bool Exists(const std::string& path) const;
  // The new node, or null (and one log line) when no template exists at the path.
  Node* Instantiate(const std::string& path, Node* parent);

 private:
  std::map<std::string, Factory> exact_;
  std::vector<std::pair<std::string, PrefixFactory>> prefixes_;
};

}  // namespace engine
