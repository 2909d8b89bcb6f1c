/*
 * Keeps the player's progress in the preferences store and holds no copy, so each read sees the
 * latest stored value. Only the unlock event lives in the object itself.
 */
#include "app/Progress.h"

#include <memory>

#include "app/PreferenceKeys.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"

Progress& Progress::Get() {
  engine::Runtime& rt = engine::Runtime::Get();
  if (auto* model = rt.GetService<Progress>()) return *model;
  return rt.AddService(std::make_unique<Progress>());
}

bool Progress::IsUnlocked(GameModeType side, CharacterType kind) const {
  return engine::Prefs::Get().GetInt(PreferenceKeys::CharacterUnlocked(side, kind), 0) == 1;
}

void Progress::SetUnlocked(GameModeType side, CharacterType kind, bool unlocked) {
  engine::Prefs& prefs = engine::Prefs::Get();
  // Must be worked out before the flag is written; afterwards the row would already read as
  // unlocked and never be marked new.
  const bool won = unlocked && !IsUnlocked(side, kind);
  prefs.SetInt(PreferenceKeys::CharacterUnlocked(side, kind), unlocked ? 1 : 0);
  if (won) prefs.SetInt(PreferenceKeys::CharacterNew(side, kind), 1);
  if (!unlocked) ClearNew(side, kind);
  // Raised last, so observers find both flags stored. It also fires for a row that was already
  // unlocked.
  if (unlocked) _onUnlocked.Invoke(kind, side);
}

bool Progress::IsNew(GameModeType side, CharacterType kind) const {
  return engine::Prefs::Get().GetInt(PreferenceKeys::CharacterNew(side, kind), 0) == 1;
}

void Progress::ClearNew(GameModeType side, CharacterType kind) {
  engine::Prefs& prefs = engine::Prefs::Get();
  if (prefs.HasKey(PreferenceKeys::CharacterNew(side, kind))) prefs.DeleteKey(PreferenceKeys::CharacterNew(side, kind));
}

int Progress::SortingLevel() const { return engine::Prefs::Get().GetInt(PreferenceKeys::SortingLevel, 0); }

void Progress::SetSortingLevel(int level) {
  engine::Prefs& prefs = engine::Prefs::Get();
  prefs.SetInt(PreferenceKeys::SortingLevel, level);
  prefs.Flush();
}

int Progress::PuzzleCube() const {
  const int id = engine::Prefs::Get().GetInt(PreferenceKeys::PuzzleCubeId, 0);
  // A stored 8 or -1 reads as cube 0.
  return id >= 0 && id < kCubeCount ? id : 0;
}

void Progress::AdvancePuzzleCube() {
  // Wraps after the last cube: 7 gives 8, which is stored as 0.
  const int next = PuzzleCube() + 1;
  engine::Prefs::Get().SetInt(PreferenceKeys::PuzzleCubeId, next >= kCubeCount ? 0 : next);
}
