#pragma once

#include <string>
#include <vector>

// Integer settings whose stored value must lie in a range (a level index, a cube number). A
// value outside it (a hand-edited or older file) is logged once at start and removed from the
// store, so every reader gets the key's documented default and the file no longer keeps it.
class StoredRanges {
 public:
  struct Range {
    std::string key;
    int min = 0;
    int max = 0;
  };

  static void Check(const std::vector<Range>& ranges);
};
