#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Service.h"

// Short notices for the player about what went wrong outside the game's control: a save that
// failed, a stage that could not be loaded. Each notice has a key and is posted once per run;
// the notice banner shows them one after another.
class NoticeBoard : public engine::Service {
 public:
  static NoticeBoard& Get();
  // Posts the text under the key; false (and nothing posted) when the key was posted before.
  static bool Post(const std::string& key, const std::string& text);
  // The oldest notice not shown yet, taken off the board.
  std::optional<std::string> Next();

 private:
  std::set<std::string> keys_;
  std::deque<std::string> pending_;
};
