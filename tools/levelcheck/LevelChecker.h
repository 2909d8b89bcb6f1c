#pragma once

#include <string>
#include <vector>

#include "Catalogue.h"
#include "SortingSolver.h"
#include "content/LayoutList.h"
#include "content/LevelList.h"

namespace levelcheck {

// The verdict on one level.
struct LevelReport {
  int index = 0;  // 0-based; players see index + 1
  int containers = 0;
  int kinds = 0;
  int creatures = 0;
  bool solved = false;
  SolveResult solve;
  std::vector<std::string> problems;  // empty when the level is good
};

// Checks each level against the rules the game relies on: a layout for its container count, at
// most the capacity per container, known kinds with catalogue rows for both sides, a reward that
// the pad can show, and a win within reach of the game's moves.
class LevelChecker {
 public:
  LevelChecker(const Catalogue& catalogue, const content::LayoutList& layouts, SortingSolver::Options options)
      : _catalogue(catalogue), _layouts(layouts), _options(options) {}

  LevelReport Check(const content::LevelEntry& level, int index) const;
  // Problems of the list as a whole: it is empty, or a kind locked at first is never rewarded.
  std::vector<std::string> CheckList(const std::vector<content::LevelEntry>& levels) const;

 private:
  void CheckKindRows(const std::string& kind, const std::string& role, std::vector<std::string>& problems) const;

  const Catalogue& _catalogue;
  const content::LayoutList& _layouts;
  SortingSolver::Options _options;
};

}  // namespace levelcheck
