#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace levelcheck {

// What the checker needs from the character catalogue: which (kind, side) rows exist and which
// kinds are locked at first.
class Catalogue {
 public:
  static Catalogue Load(const std::filesystem::path& file);

  bool HasRow(const std::string& kind, const std::string& mode) const { return _rows.count({kind, mode}) > 0; }
  // The kinds of rows with LockedOnStart, each once, in catalogue order.
  const std::vector<std::string>& LockedOnStart() const { return _locked; }

 private:
  std::set<std::pair<std::string, std::string>> _rows;
  std::vector<std::string> _locked;
};

}  // namespace levelcheck
