/*
 * Validates levels in two stages. Check first gathers every structural problem of a level,
 * translating its creature names into stacks of numbers on the way, and runs the solver only when
 * nothing was found, so the costly search gets input within its limits. The search result then
 * adds its own problems. CheckList looks across all levels for what no single level can show.
 */
#include "LevelChecker.h"

#include <algorithm>
#include <set>

#include "content/CharacterType.h"

namespace levelcheck {

void LevelChecker::CheckKindRows(const std::string& kind, const std::string& role,
                                 std::vector<std::string>& problems) const {
  // A kind missing on both sides yields two problems, one for each side.
  for (const char* mode : {"Cute", "Scary"}) {
    if (!_catalogue.HasRow(kind, mode))
      problems.push_back(role + " " + kind + " has no " + mode + " row in the catalogue");
  }
}

LevelReport LevelChecker::Check(const content::LevelEntry& level, int index) const {
  LevelReport report;
  report.index = index;
  report.problems = level.problems;
  report.containers = static_cast<int>(level.containers.size());

  // A layout may have more points than containers, but not fewer.
  if (const auto* layout = _layouts.Find(report.containers); layout == nullptr) {
    report.problems.push_back("no container layout for " + std::to_string(report.containers) + " containers");
  } else if (static_cast<int>(layout->points.size()) < report.containers) {
    report.problems.push_back("the layout for " + std::to_string(report.containers) + " containers has only " +
                              std::to_string(layout->points.size()) + " points");
  }

  std::vector<std::vector<int>> stacks;
  std::set<std::string> kindsSeen;
  for (std::size_t c = 0; c < level.containers.size(); ++c) {
    const std::string where = "container " + std::to_string(c + 1);
    std::vector<int> stack;
    for (const auto& name : level.containers[c]) {
      const auto kind = ParseCharacterType(name);
      if (!kind) {
        report.problems.push_back(where + ": unknown kind '" + name + "'");
        // The unknown creature is left out of the stack and the counts. The problem just added
        // keeps this incomplete stack from being searched.
        continue;
      }
      if (*kind == CharacterType::None) continue;  // the game skips these without leaving a gap
      stack.push_back(static_cast<int>(*kind));
      // The insert succeeds only at the first sight of a kind, so a missing row is reported once
      // per level, however many creatures share the kind.
      if (kindsSeen.insert(name).second) CheckKindRows(name, "kind", report.problems);
    }
    if (static_cast<int>(stack.size()) > _options.capacity)
      report.problems.push_back(where + " holds " + std::to_string(stack.size()) + " creatures, more than " +
                                std::to_string(_options.capacity));
    report.creatures += static_cast<int>(stack.size());
    // Empty containers are kept as empty stacks, since they give the solver room to move.
    stacks.push_back(std::move(stack));
  }
  report.kinds = static_cast<int>(kindsSeen.size());

  // The reward name is parsed even when hasReward is false, so a misspelt name is reported either
  // way.
  const auto reward = ParseCharacterType(level.reward);
  if (!reward) {
    report.problems.push_back("unknown reward kind '" + level.reward + "'");
  } else if (level.hasReward) {
    if (*reward == CharacterType::None)
      report.problems.push_back("HasReward is set but RewardCharacterType is None");
    else
      CheckKindRows(level.reward, "reward", report.problems);
  } else if (*reward != CharacterType::None) {
    report.problems.push_back("RewardCharacterType is " + level.reward + " but HasReward is false");
  }

  // The solver throws on more containers than this; reporting it here makes the function return
  // before that call.
  if (report.containers > SortingState::kMaxContainers) {
    report.problems.push_back("more than " + std::to_string(SortingState::kMaxContainers) +
                              " containers; the checker cannot search it");
  }
  if (!report.problems.empty()) return report;

  report.solve = SortingSolver(_options).Solve(stacks);
  switch (report.solve.verdict) {
    case SolveResult::Verdict::Solved:
      report.solved = true;
      // A fewestMoves of 0 states no claim and is not compared. On a mismatch the level still
      // counts as solved but carries a problem.
      if (level.fewestMoves != 0 && level.fewestMoves != report.solve.minimalMoves) {
        report.problems.push_back("FewestMoves is " + std::to_string(level.fewestMoves) + " but the fewest moves are " +
                                  std::to_string(report.solve.minimalMoves));
      }
      break;
    case SolveResult::Verdict::Unsolvable:
      // This verdict means the search ran to its end, unlike the undecided one below, which hit
      // the position limit and proves nothing.
      report.problems.push_back("cannot be won: no sequence of moves wins (all " +
                                std::to_string(report.solve.positions) + " reachable positions searched)");
      break;
    case SolveResult::Verdict::Undecided:
      report.problems.push_back("undecided: the search stopped after " + std::to_string(report.solve.positions) +
                                " positions");
      break;
  }
  return report;
}

std::vector<std::string> LevelChecker::CheckList(const std::vector<content::LevelEntry>& levels) const {
  std::vector<std::string> problems;
  if (levels.empty()) problems.push_back("the level list is empty");
  for (const auto& kind : _catalogue.LockedOnStart()) {
    // A reward name counts only together with hasReward. With an empty list, every locked kind is
    // reported as well.
    const bool rewarded = std::any_of(levels.begin(), levels.end(), [&](const content::LevelEntry& level) {
      return level.hasReward && level.reward == kind;
    });
    if (!rewarded) problems.push_back("kind " + kind + " is locked at first but no level rewards it");
  }
  return problems;
}

}  // namespace levelcheck
