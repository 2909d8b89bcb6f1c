/*
 * Turns pointer events on the containers into moves on a SortingBoard and has containers, hand,
 * sounds and camera follow its answers. A position in _containers is also a stack index in _board,
 * so CreateContainers fills the two together and Clear empties them together. A carry runs from
 * Lift through MoveHand to DropOn or SendBack; lifting only queries the board, and the move is
 * made at the drop. A winning drop closes the attempt, has the win counted and starts
 * LevelEndDelay. LoadLevel serves the start, a restart and the next level alike, and reports an
 * attempt still open before it resets anything.
 */
#include "sorting/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "analytics/GameAnalytics.h"
#include "app/Configuration.h"
#include "app/PlayMode.h"
#include "app/UiSounds.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "platform/resources/Templates.h"
#include "platform/ui/Button.h"
#include "sorting/BoardArrangement.h"
#include "sorting/BoardCamera.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/DropHolder.h"
#include "sorting/Hand.h"
#include "sorting/LevelCompleteView.h"
#include "sorting/MovesView.h"
#include "sorting/NextRewardView.h"
#include "sorting/TibbleContainer.h"

namespace Scripts::Game::Sorting {

namespace {

using Outcome = content::SortingBoard::Outcome;

// The clip depends on the side being played as well as the type, so it is looked up at each lift.
// The result is null when there is no catalogue or it has no entry for the type.
std::shared_ptr<engine::SoundClip> SoundOf(CharacterType type) {
  const auto catalogue = Configuration::Data();
  const auto* info = catalogue ? catalogue->GetCharacterInfo(PlayMode::Get().Side(), type) : nullptr;
  return info ? info->Sound() : nullptr;
}

}  // namespace

void LevelManager::Awake() {
  Singleton::Awake();
  if (audioSource) audioSource->SetLoop(true);
  if (DropHolder* drop = dropHolder.get())
    drop->OnDropped().Subscribe(*this, [this] {
      // This catcher's drop counts as refused, so SendBack plays its sound; a release that reaches
      // no drop target goes through OnDragEnded and returns the run without it.
      StopPlaySound();
      SendBack(true);
    });
  if (engine::Button* restart = restartButton.get()) restart->onClick.Subscribe(*this, [this] { LoadLevel(); });
  if (UI::MovesView* moves = movesView.get()) moves->manager.Reset(this);
  if (UI::LevelCompleteView* result = levelCompleteView.get())
    result->OnNextLevel().Subscribe(*this, [this] { LoadLevel(); });
  LoadLevel();
}

void LevelManager::OnDestroy() {
  ReportResult(false);
  SetButtonsInteractable(true);
}

void LevelManager::OnApplicationQuit() { ReportResult(false); }

// _attemptOpen makes this safe to call from several exits: quitting may be followed by OnDestroy,
// and a won level is later replaced by LoadLevel, yet the first call closes the attempt and later
// ones return at once. The level is sent counted from 1, so index 0 goes out as 1.
void LevelManager::ReportResult(bool won) {
  if (!_attemptOpen) return;
  _attemptOpen = false;
  won = won || _levelEnding;  // left in the moments between the winning landing and the report
  GameAnalytics::LevelResult result;
  result.level = _currentLevel + 1;
  result.moves = Moves();
  result.fewest = _attemptFewest;
  result.undos = _undos;
  result.seconds = engine::Runtime::Get().time().realtimeSinceStartup() - _attemptStart;
  result.won = won;
  GameAnalytics::OnLevelResult(result);
}

// Gives the number of half-bounces, each lasting delay / 2, that fill the song and its fade. With
// 5, 1 and 1 it is 6 / 0.5 = 12; with a delay of 0.8 it is 6 / 0.4 = 15, raised to 16. The delay
// must be above zero, since it divides.
int LevelManager::BounceLoops(float song, float drop, float delay) {
  // Rounded half to even, as the level end counts half-bounces; an odd count gets one more.
  auto loops = static_cast<int>(std::nearbyint((song + drop) / (delay * 0.5f)));
  if (loops % 2 != 0) ++loops;
  return loops;
}

void LevelManager::SetButtonsInteractable(bool interactable) {
  if (engine::Button* restart = restartButton.get()) restart->interactable = interactable;
  if (engine::Button* settings = settingsButton.get()) settings->interactable = interactable;
}

void LevelManager::SetPointerBlocking(bool targets) {
  if (ConfigsHolder* holder = configs.get()) holder->SetBlockRaycastTargets(targets);
}

void LevelManager::LoadLevel() {
  // Has to come first: the report reads the old level's index, move count, undo count and start
  // time, which the lines below and Clear overwrite.
  ReportResult(false);
  SetButtonsInteractable(true);
  // Ends a level end still waiting, which would otherwise go on to open the result window over the
  // new board.
  StopAllRoutines();
  StopPlaySound();
  _levelEnding = false;
  static const ConfigsHolder::LevelsConfig kNoLevels;
  const ConfigsHolder* holder = configs.get();
  const auto& levels = holder ? holder->LevelsProgressionConfig() : kNoLevels;
  // The index comes from stored progress, not from a parameter, so the same call rebuilds the
  // level on a restart and builds the following one once progress has moved on.
  _currentLevel = levels.CurrentLevelIndex();
  _currentLevelData = &levels.GetLevelData(_currentLevel);
  _readyContainersCount = 0;
  _attemptOpen = true;
  _undos = 0;
  _attemptFewest = _currentLevelData ? _currentLevelData->FewestMoves : 0;
  _attemptStart = engine::Runtime::Get().time().realtimeSinceStartup();
  // The hint first: the board is framed clear of it.
  if (tutorText) tutorText->SetActive(_currentLevel == 0);
  CreateContainers();
  if (UI::NextRewardView* view = nextRewardView.get()) view->Redraw();
}

void LevelManager::Clear() {
  // A run still carried belongs to the level being discarded: it goes with it.
  if (Hand* carrier = hand.get()) {
    if (carrier->HasTibbles())
      for (const auto& tibble : *carrier->Tibbles())
        if (tibble) engine::Destroy(&tibble->node());
    carrier->ClearTibbles();
  }
  for (auto& container : _containers)
    if (container) engine::Destroy(&container->node());
  _containers.clear();
  _board = {};
}

void LevelManager::CreateContainers() {
  Clear();
  _designed.clear();
  // An empty arrangement differs from that of a level with containers, so the Arrange call at the
  // end frames the camera even when the new level's points equal the old ones.
  _arrangement.clear();
  if (!_currentLevelData) return;
  const int count = _currentLevelData->ContainersCount();
  const auto layout = std::find_if(containerPointsData.begin(), containerPointsData.end(),
                                   [count](const ContainerPointsData& d) { return d.ContainersCount == count; });
  // A level needs a layout entry for exactly its container count, with at least that many points.
  // Without one the board stays empty as Clear left it, and Update skips arranging because there
  // are no containers.
  if (layout == containerPointsData.end() || static_cast<int>(layout->ContainerPoints.size()) < count) {
    engine::DebugLog("No container layout for " + std::to_string(count) + " containers");
    return;
  }
  for (int i = 0; i < count; ++i) {
    const engine::Node* point = layout->ContainerPoints[static_cast<std::size_t>(i)].get();
    _designed.push_back(point ? point->worldPosition() : glm::vec3(0.0f));
  }
  const std::vector<glm::vec2> at = ArrangementFor();
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Only x and y come from the chosen arrangement; the depth stays the one of the designer's
    // point.
    CreateContainer({at[k], _designed[k].z}, _currentLevelData->ContainerData[k].TibblesType, i);
  }
  // The board holds what the containers hold (a None entry makes no creature).
  std::vector<content::SortingBoard::Stack> stacks;
  for (const auto& container : _containers) {
    // A stack is added even when the container is gone, so that stack and container indexes stay
    // equal.
    auto& stack = stacks.emplace_back();
    if (container)
      for (CharacterType kind : container->Kinds()) stack.push_back(static_cast<int>(kind));
  }
  // One capacity holds for the whole board and is read from the first container, so the containers
  // are expected to share it; 4 stands in when there is none.
  const int capacity = !_containers.empty() && _containers.front() ? _containers.front()->maxTibbleCount : 4;
  _board = content::SortingBoard(std::move(stacks), capacity);
  Arrange();
}

// Weighs the candidate arrangements by the scale the camera would give each on the current canvas
// and returns the one Pick chooses. The scales are pushed in the candidates' order, because Pick's
// answer is used as an index into them. Without a camera the designer's points are used as they
// are.
std::vector<glm::vec2> LevelManager::ArrangementFor() const {
  std::vector<glm::vec2> designed;
  for (const glm::vec3& point : _designed) designed.emplace_back(point);
  const BoardCamera* camera = boardCamera.get();
  if (!camera) return designed;
  const glm::vec2 canvas = camera->Canvas();
  auto candidates = BoardArrangement::Candidates(designed, containerSpacing);
  std::vector<float> scales;
  for (const auto& points : candidates) {
    glm::vec2 min, max;
    BoardArrangement::Bounds(points, min, max);
    scales.push_back(camera->ScaleFor(min, max, canvas));
  }
  return std::move(candidates[BoardArrangement::Pick(scales)]);
}

void LevelManager::Arrange() {
  std::vector<glm::vec2> at = ArrangementFor();
  // Update calls this each frame, so an unchanged arrangement stops here and containers move only
  // when a different one is chosen.
  if (at == _arrangement) return;
  _arrangement = std::move(at);
  for (std::size_t i = 0; i < _containers.size() && i < _arrangement.size(); ++i)
    if (TibbleContainer* container = _containers[i].get()) container->MoveTo({_arrangement[i], _designed[i].z});
  glm::vec2 min, max;
  BoardArrangement::Bounds(_arrangement, min, max);
  if (BoardCamera* camera = boardCamera.get()) camera->Fit(min, max);
}

void LevelManager::Update() {
  // The window may change shape at any time: the containers stand anew for it.
  if (!_containers.empty()) Arrange();
}

void LevelManager::CreateContainer(const glm::vec3& point, const std::vector<CharacterType>& tibbles, int index) {
  engine::Node* made = engine::Templates::Get().Instantiate(tibbleContainerTemplate, &node());
  TibbleContainer* container = made ? made->GetComponent<TibbleContainer>() : nullptr;
  if (!container) return;
  made->SetName("Container" + std::to_string(index));
  made->SetWorldPosition(point);
  container->Init(tibbles);
  // The callbacks capture the position the container is about to take in _containers, not `index`:
  // had an earlier container failed to build, the two would differ, and the board's stacks follow
  // _containers.
  const int at = static_cast<int>(_containers.size());
  container->OnDragStarted().Subscribe(*this, [this, at](TibbleContainer&) { Lift(at); });
  container->OnDragged().Subscribe(*this, [this](const glm::vec3& world) { MoveHand(world); });
  container->OnDroppedOn().Subscribe(*this, [this, at](TibbleContainer&) { DropOn(at); });
  container->OnDragEnded().Subscribe(*this, [this](TibbleContainer& source) {
    // A release over nothing that takes a drop: the run this container lifted goes home.
    Hand* carrier = hand.get();
    // After a landing DropOn has already emptied the hand, so nothing is left to do. Comparing the
    // two runs makes sure that a container sends home only the run it lifted itself.
    if (!carrier || !carrier->HasTibbles() || !source.TibblesInHand() || carrier->Tibbles() != source.TibblesInHand())
      return;
    StopPlaySound();
    SendBack(false);
  });
  _containers.emplace_back(container);
}

int LevelManager::IndexOf(const TibbleContainer* container) const {
  for (std::size_t i = 0; i < _containers.size(); ++i)
    if (_containers[i].get() == container) return static_cast<int>(i);
  return -1;
}

void LevelManager::Lift(int from) {
  Hand* carrier = hand.get();
  TibbleContainer* container = _containers[static_cast<std::size_t>(from)].get();
  // A LiftableRun above 0 is also what allows run->front() below: the board and the container must
  // hold the same creatures. IsDragging keeps a second lift from starting during a carry.
  if (!carrier || !container || carrier->IsDragging || _board.LiftableRun(from) == 0) return;
  carrier->IsDragging = true;
  std::shared_ptr<TibbleList> run;
  container->GetTibbles(run);
  // Blocking is off during the carry; DropOn restores it after a landing and SendBack after a
  // return, so another way of ending a carry would have to restore it too.
  SetPointerBlocking(false);
  if (run->front()) PlaySound(SoundOf(run->front()->Type()));
  carrier->AddTibbles(run);
}

void LevelManager::MoveHand(const glm::vec3& world) {
  if (Hand* carrier = hand.get()) carrier->node().SetWorldPosition({world.x, world.y, 0.0f});
}

// `refused` only chooses whether the sound plays; the run returns either way. DropOn passes false
// after a mismatch or lack of room because "Refuse" has already sounded.
void LevelManager::SendBack(bool refused) {
  Hand* carrier = hand.get();
  if (!carrier) return;
  if (refused && carrier->HasTibbles()) UiSounds::Play("SendBack");
  carrier->SendTibblesBack();
  SetPointerBlocking(true);
}

void LevelManager::DropOn(int to) {
  Hand* carrier = hand.get();
  if (!carrier || !carrier->HasTibbles()) return;
  StopPlaySound();
  const auto carried = carrier->Tibbles();
  Tibble* first = carried->front().get();
  // The source is not remembered from the lift but read from the first carried creature, so this
  // must come before AddTibble hands the run to the target. It is -1 when no container matches.
  const int from = IndexOf(first ? first->TibbleContainer() : nullptr);
  TibbleContainer* target = _containers[static_cast<std::size_t>(to)].get();
  // The board changes here, ahead of the views. The refusing outcomes return from the switch, so
  // the code after it runs only for a run that the target takes.
  const content::SortingBoard::MoveResult move = _board.TryMove(from, to);
  switch (move.outcome) {
    case Outcome::Mismatch:
    case Outcome::NoRoom:
      // Refused by the target: its top and the run sent home flash, whatever the reason.
      if (target) target->PingTop();
      for (const auto& tibble : *carried)
        if (tibble) tibble->ColorPing(Tibble::kRefusedRed, Tibble::kRefusedPingTime);
      UiSounds::Play("Refuse");
      SendBack(false);
      return;
    case Outcome::Refused:
      SendBack(true);
      return;
    case Outcome::PutBack:
    case Outcome::Landed:
      break;
  }
  if (target) target->AddTibble(carried);
  // OnContainerFilled runs only for a filling move. The new container is shown full before
  // CelebrateWin goes over the containers and picks those whose IsFull holds.
  const bool won = move.filled && OnContainerFilled();
  if (move.filled && target) target->ShowFull(true);
  if (won) CelebrateWin();
  SetPointerBlocking(true);
  carrier->ClearTibbles();
  if (move.outcome == Outcome::Landed) UiSounds::PlayIfQuiet("TibbleLand");  // gives way to a container filling up
}

bool LevelManager::OnContainerFilled() {
  _readyContainersCount = _board.ReadyCount();
  // One level end at a time: a landing during the end (possible in levels with spare room)
  // must not start a second one.
  if (_levelEnding || !_board.IsWon()) {
    UiSounds::Play("ContainerFull");
    return false;
  }
  // Set before anything else in the win: from here CanUndo is false and a further filling landing
  // takes the early return above.
  _levelEnding = true;
  ReportResult(true);  // the board has counted the winning move
  // The win counts from here: leaving during the level end keeps the reward and the next level.
  if (UI::LevelCompleteView* view = levelCompleteView.get()) view->Complete(_currentLevel);
  StartRoutine(LevelEndDelay());
  return true;
}

bool LevelManager::BoardIsQuiet() const {
  if (_levelEnding) return false;
  if (const Hand* carrier = hand.get(); carrier && carrier->IsDragging) return false;
  for (const auto& container : _containers)
    if (container && container->IsFull()) return false;
  return true;
}

void LevelManager::CelebrateWin() {
  for (const auto& container : _containers) {
    if (container && container->IsFull()) container->Flare(kWinPop, kWinPopSeconds);
  }
}

// The waits after the first add up to songTime + soundDropTime, the span BounceLoops fills: by
// default 12 half-bounces of 0.5 s against 5 s + 1 s, so the creatures come to rest as the result
// opens. No co_await stands inside a loop, so _containers cannot be rebuilt while one walks it.
engine::Routine LevelManager::LevelEndDelay() {
  UiSounds::Play("LevelWon");
  SetButtonsInteractable(false);
  co_await engine::Seconds(0.3f);
  const int loops = BounceLoops(songTime, soundDropTime, levelEndDelay);
  for (const auto& container : _containers) {
    if (!container) continue;
    for (const auto& tibble : container->Tibbles()) {
      if (!tibble) continue;
      engine::Node& creature = tibble->node();
      engine::tweens::MoveY(creature, creature.worldPosition().y + tibbleJumpForce, levelEndDelay * 0.5f)
          .SetLoops(loops, engine::LoopType::Yoyo);
    }
  }
  co_await engine::Seconds(songTime);
  for (const auto& container : _containers)
    if (container) container->StopSound(soundDropTime);
  co_await engine::Seconds(soundDropTime);
  if (UI::LevelCompleteView* view = levelCompleteView.get()) view->Show(_currentLevel, Moves());
}

void LevelManager::PlaySound(std::shared_ptr<engine::SoundClip> clip) {
  UiSounds::Play("TibbleLift");
  if (engine::AudioPlayer* player = audioSource.get()) {
    player->SetClip(std::move(clip));
    player->SetLoop(true);
    player->Play();
  }
}

void LevelManager::StopPlaySound() {
  if (engine::AudioPlayer* player = audioSource.get()) player->Stop();
}

bool LevelManager::Undo() {
  Hand* carrier = hand.get();
  if (!CanUndo() || (carrier && carrier->IsDragging)) return false;
  // The board goes back first and names the move; the views then return `count` creatures from its
  // target to its source. _undos grows only once a move was really taken back.
  const auto move = _board.Undo();
  if (!move) return false;
  ++_undos;
  TibbleContainer* from = _containers[static_cast<std::size_t>(move->from)].get();
  TibbleContainer* to = _containers[static_cast<std::size_t>(move->to)].get();
  if (from && to) {
    to->GiveBack(move->count, *from);
    // The full look is dropped only if the board no longer counts the container as full, for
    // instance when a full one gives back two creatures.
    if (to->IsFull() && !_board.IsFull(move->to)) to->ShowFull(false);
  }
  _readyContainersCount = _board.ReadyCount();
  return true;
}

}  // namespace Scripts::Game::Sorting
