#pragma once

#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/core/Service.h"

// The player's progress, held once per run and the one owner of what the preferences store
// keeps of it: the unlock flag of each catalogue row ("CharacterUnlocked_<side>_<kind>", 1 or 0),
// the sorting level ("SortingLevel", the index of the level to play) and the next puzzle cube
// ("PuzzleCubeId", 0 to 7) and the characters won but not yet played ("CharacterNew_<side>_<kind>"). Keys and values
// are the ones saves have always held. The result window, the cube and the map write through it; pad items observe
// OnUnlocked.
class Progress : public engine::Service {
 public:
  static constexpr int kCubeCount = 8;

  // The model of the current run (made on first use).
  static Progress& Get();

  bool IsUnlocked(GameModeType side, CharacterType kind) const;
  // Stores the flag; setting it raises OnUnlocked(kind, side). A row that was locked and is
  // unlocked now is marked new until it is first played.
  void SetUnlocked(GameModeType side, CharacterType kind, bool unlocked);
  // Won and not yet played ("CharacterNew_<side>_<kind>"): kept across runs, so a character won
  // just before quitting still shows its mark on the next start.
  bool IsNew(GameModeType side, CharacterType kind) const;
  void ClearNew(GameModeType side, CharacterType kind);
  engine::Event<CharacterType, GameModeType>& OnUnlocked() { return _onUnlocked; }

  // The stored level index, as stored (the level list decides what a value past its end means).
  int SortingLevel() const;
  // Stores the level to play next and writes the store to disk at once.
  void SetSortingLevel(int level);

  // The cube to play: the stored one, or the first when the stored value names none.
  int PuzzleCube() const;
  // After a cleared cube: the next one, the first again after the last.
  void AdvancePuzzleCube();

 private:
  engine::Event<CharacterType, GameModeType> _onUnlocked;
};
