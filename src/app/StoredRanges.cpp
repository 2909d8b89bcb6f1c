#include "app/StoredRanges.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

void StoredRanges::Check(const std::vector<Range>& ranges) {
  engine::Prefs& prefs = engine::Prefs::Get();
  for (const Range& range : ranges) {
    if (!prefs.HasKey(range.key)) continue;
    // A float under an integer key reads as the default already; it is out of place too.
    const bool isInt = prefs.HoldsInt(range.key);
    const int value = prefs.GetInt(range.key, range.min);
    if (isInt && value >= range.min && value <= range.max) continue;
    engine::DebugLog("Preferences: " + range.key + " is " + (isInt ? std::to_string(value) : "not a whole number") +
                     ", outside " + std::to_string(range.min) + " to " + std::to_string(range.max) +
                     "; it reads as its default");
    prefs.DeleteKey(range.key);
  }
}
