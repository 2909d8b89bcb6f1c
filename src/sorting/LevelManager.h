#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "content/CharacterType.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sorting/ContainerPointsData.h"
#include "sorting/LevelData.h"

namespace engine {
class AudioPlayer;
class SoundClip;
}  // namespace engine

namespace Scripts::Game::Sorting {

class BoardCamera;
class TibbleContainer;

// Drives a sorting level: builds the current level's containers at the layout of its container
// count, counts the ready containers after each landing that fills one, and runs the level end
// (bounces, the full containers' song, the fade, the result). It also keeps the player's moves
// against the level's fewest, and takes moves back one at a time.
class LevelManager : public Singleton<LevelManager> {
 public:
  using LevelData = Scripts::UI::LevelProgression::Configs::LevelData;

  // designer-set
  std::string tibbleContainerTemplate;
  std::vector<ContainerPointsData> containerPointsData;
  engine::Ref<engine::AudioPlayer> audioSource;
  float levelEndDelay = 1.0f;
  float songTime = 5.0f;
  float soundDropTime = 1.0f;
  float tibbleJumpForce = 1.0f;
  engine::Ref<engine::Node> tutorText;
  engine::Ref<BoardCamera> boardCamera;  // frames each level's containers

  // Builds the current level, discarding the containers of the previous build.
  void LoadLevel();
  // A container has just become full of one kind.
  void OnContainerReady();
  // The pick-up sound: loops while a run is carried.
  void PlaySound(std::shared_ptr<engine::SoundClip> clip);
  void StopPlaySound();

  // A run left `from` and landed whole on `to` (the same container when it was put back).
  void OnRunLanded(TibbleContainer* from, TibbleContainer* to, int count);
  // A drop was refused; `mismatch` when the kinds differ and the run would have fitted.
  void OnDropRefused(bool mismatch);
  // Takes the last move back: the run returns to where it came from. False when there is none
  // or the level has ended.
  bool Undo();

  // The number of containers to count as ready for a level of `count` containers, and the
  // bounce count of the level end (an even number, so the creatures end where they started).
  static int ReadyThreshold(int count) { return count - 1; }
  static int BounceLoops(float songTime, float soundDropTime, float levelEndDelay);

  const std::vector<engine::Ref<TibbleContainer>>& Containers() const { return _containers; }
  const LevelData* CurrentLevelData() const { return _currentLevelData; }
  int CurrentLevel() const { return _currentLevel; }
  int ReadyContainersCount() const { return _readyContainersCount; }
  int Moves() const { return static_cast<int>(_moves.size()); }
  bool CanUndo() const { return !_moves.empty() && !_levelEnding; }
  bool LevelEnding() const { return _levelEnding; }
  // Raised whenever the move count changes, and after every build.
  engine::Event<>& OnMovesChanged() { return _onMovesChanged; }

  void Awake() override;
  // The settings button is the stage's too: leaving the puzzle during or after a level end
  // must not leave it locked.
  void OnDestroy() override;

 private:
  struct Move {
    int from = 0;
    int to = 0;
    int count = 0;
  };

  void Clear();
  void CreateContainers();
  void CreateContainer(const glm::vec3& point, const std::vector<CharacterType>& tibbles, int index);
  int IndexOf(const TibbleContainer* container) const;
  engine::Routine LevelEndDelay();
  void SetButtonsInteractable(bool interactable);

  const LevelData* _currentLevelData = nullptr;
  int _currentLevel = 0;
  int _readyContainersCount = 0;
  bool _levelEnding = false;
  std::vector<engine::Ref<TibbleContainer>> _containers;
  std::vector<Move> _moves;
  engine::Event<> _onMovesChanged;
};

}  // namespace Scripts::Game::Sorting
