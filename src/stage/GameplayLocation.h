#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/MenuWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Character;
class CharacterCell;

// The component of a location template: gathers the location's cells, keeps the characters
// standing on them and runs the playing loop, which makes every character play together at the
// start of each bar.
class GameplayLocation : public engine::Component {
 public:
  MenuWindow::GameModeType _mode = MenuWindow::GameModeType::Cute;  // designer-set
  // designer-set: whether the first location of an installation opens the stage's tutorial (the
  // puzzle, which has its own hint on its first level, does not)
  bool opensTutorial = true;

  MenuWindow::GameModeType Mode() const { return _mode; }
  // Seconds since the current bar started; 0 while no bar runs.
  float CurrentMusicTime() const { return _currentMusicTime; }
  // Bars started on this location so far.
  int BarCount() const { return _barCount; }
  // The current bar's start on the audio clock (output frames of the game's audio timeline):
  // the first bar of a run starts on its frame's sample, bar k exactly k bar lengths later.
  int64_t BarStartSample() const { return _barStartSample; }
  // The characters on this location in the order in which they joined: the location's cells
  // report each one they spawn, and a character leaves the list when it goes; Restart empties it.
  std::vector<engine::Ref<Character>>& Characters() { return _characters; }
  const std::vector<engine::Ref<Character>>& Characters() const { return _characters; }
  // Lists a character (one spawned elsewhere, such as the reward figure shown over the puzzle,
  // joins the loaded location this way) until it goes.
  void Join(Character& character);
  // Every active cell of the location, depth first in sibling order, gathered at creation.
  const std::vector<CharacterCell*>& Cells() const { return _cells; }

  // The bar length in seconds, read anew from the stage switch and the menu mode.
  static float MUSIC_SQUARE_LENGTH();

  // Clears the stage: the cells fall one after another and come back empty.
  void Restart();

  // A flip to the other side: this band's sounds fade out on `barStartSample` (audio time), the
  // sample on which the other side's band, told to ContinueFrom it, starts its first bar.
  void HandOver(int64_t barStartSample);
  void ContinueFrom(int64_t barStartSample) { _carriedBarStart = barStartSample; }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine PlayingLoop();
  void StartBar(bool handOver);
  bool HasCharacters();

  float _currentMusicTime = 0.0f;
  int _barCount = 0;
  int64_t _barStartSample = 0;
  std::optional<int64_t> _carriedBarStart;  // the first bar's sample, for a band carried over
  std::vector<engine::Ref<Character>> _characters;
  std::vector<CharacterCell*> _cells;
};
