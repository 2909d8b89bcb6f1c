#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "content/CharacterType.h"
#include "content/SortingBoard.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sorting/ContainerPointsData.h"
#include "sorting/LevelData.h"

namespace engine {
class AudioPlayer;
class Button;
class SoundClip;
}  // namespace engine

class ConfigsHolder;

namespace Scripts::Game::Sorting {

class BoardCamera;
class DropHolder;
class Hand;
class TibbleContainer;
namespace UI {
class LevelCompleteView;
class MovesView;
class NextRewardView;
}  // namespace UI

// Drives a sorting level: builds the current level's containers at the layout of its container
// count, and keeps the level's rules in a SortingBoard. The containers, the hand and the drop
// catcher report the pointer; the board decides each move, and the manager has the views show it.
// After a landing that fills a container it counts the ready ones and runs the level end
// (bounces, the full containers' song, the fade, the result). It keeps the player's moves against
// the level's fewest, and takes moves back one at a time.
class LevelManager : public Singleton<LevelManager> {
 public:
  using LevelData = Scripts::UI::LevelProgression::Configs::LevelData;

  static constexpr float kWinPop = 1.4f;         // the full containers' glow at the winning move
  static constexpr float kWinPopSeconds = 0.3f;  // out and back

  // designer-set
  std::string tibbleContainerTemplate;
  std::vector<ContainerPointsData> containerPointsData;
  glm::vec2 containerSpacing{16.0f, 38.0f};  // between containers in a row, and between rows
  engine::Ref<engine::AudioPlayer> audioSource;
  float levelEndDelay = 1.0f;
  float songTime = 5.0f;
  float soundDropTime = 1.0f;
  float tibbleJumpForce = 1.0f;
  engine::Ref<engine::Node> tutorText;
  engine::Ref<BoardCamera> boardCamera;  // frames each level's containers
  engine::Ref<Hand> hand;
  engine::Ref<DropHolder> dropHolder;
  // The sorting screen's interface, which the manager drives while it lives.
  engine::Ref<ConfigsHolder> configs;
  engine::Ref<engine::Button> restartButton;   // builds the level again
  engine::Ref<engine::Button> settingsButton;  // locked during the level end
  engine::Ref<UI::MovesView> movesView;
  engine::Ref<UI::NextRewardView> nextRewardView;
  engine::Ref<UI::LevelCompleteView> levelCompleteView;

  // Builds the current level, discarding the containers of the previous build.
  void LoadLevel();
  // The pick-up sound: loops while a run is carried.
  void PlaySound(std::shared_ptr<engine::SoundClip> clip);
  void StopPlaySound();
  // Takes the last move back: the run returns to where it came from. False when there is none,
  // a run is carried or the level has ended.
  bool Undo();

  // The bounce count of the level end (an even number, so the creatures end where they started).
  static int BounceLoops(float songTime, float soundDropTime, float levelEndDelay);

  const std::vector<engine::Ref<TibbleContainer>>& Containers() const { return _containers; }
  const content::SortingBoard& Board() const { return _board; }
  const LevelData* CurrentLevelData() const { return _currentLevelData; }
  int CurrentLevel() const { return _currentLevel; }
  int ReadyContainersCount() const { return _readyContainersCount; }
  int Moves() const { return _board.Moves(); }
  bool CanUndo() const { return _board.Moves() > 0 && !_levelEnding; }
  bool LevelEnding() const { return _levelEnding; }
  // No creature sings: no run is carried, no container is full, the level has not ended.
  bool BoardIsQuiet() const;

  void Awake() override;
  void Update() override;
  // A level left unfinished at quit is reported as left.
  void OnApplicationQuit() override;
  // The settings button is the stage's too: leaving the puzzle during or after a level end
  // must not leave it locked.
  void OnDestroy() override;

 private:
  void Clear();
  void CreateContainers();
  // Where the level's containers stand in the window as it is now.
  std::vector<glm::vec2> ArrangementFor() const;
  // Moves the containers there when that changed, and frames them.
  void Arrange();
  void CreateContainer(const glm::vec3& point, const std::vector<CharacterType>& tibbles, int index);
  int IndexOf(const TibbleContainer* container) const;
  void Lift(int from);
  void MoveHand(const glm::vec3& world);
  void DropOn(int to);
  void SendBack(bool refused);
  // Counts the ready containers after a filling landing; true when it starts the level end.
  bool OnContainerFilled();
  engine::Routine LevelEndDelay();
  // The winning move's own cue, at once: the full containers' glow flares.
  void CelebrateWin();
  void SetButtonsInteractable(bool interactable);
  void SetPointerBlocking(bool targets);
  // Reports how the attempt at the current level ended (once per attempt).
  void ReportResult(bool won);

  const LevelData* _currentLevelData = nullptr;
  std::vector<glm::vec3> _designed;     // the designer's points for the level's containers
  std::vector<glm::vec2> _arrangement;  // where they stand now
  int _currentLevel = 0;
  int _readyContainersCount = 0;
  bool _levelEnding = false;
  std::vector<engine::Ref<TibbleContainer>> _containers;
  content::SortingBoard _board;
  // The attempt at the current level, for its result event: open from the build to the win, a
  // restart, another level or leaving the puzzle.
  bool _attemptOpen = false;
  int _undos = 0;
  int _attemptFewest = 0;
  double _attemptStart = 0.0;
};

}  // namespace Scripts::Game::Sorting
