/*
 * Runs one sorting level from build to result. LoadLevel resets all state and places the
 * containers; landings are then reported through OnRunLanded, which records moves, and
 * OnContainerReady, which recounts the full containers and starts the level end once enough are
 * ready. Moves are kept as indices into _containers, so the list must keep its order while a level
 * is played and the moves must be cleared with each build. _levelEnding blocks both a second level
 * end and undo until the next LoadLevel.
 */
#include "sorting/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "app/UiSounds.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Tweens.h"
#include "platform/resources/Templates.h"
#include "platform/ui/Button.h"
#include "sorting/BoardCamera.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/Hand.h"
#include "sorting/LevelCompleteView.h"
#include "sorting/NextRewardView.h"
#include "sorting/RestartLevelButton.h"
#include "sorting/SettingsButtonMarker.h"
#include "sorting/TibbleContainer.h"

namespace Scripts::Game::Sorting {

void LevelManager::Awake() {
  Singleton::Awake();
  if (audioSource) audioSource->SetLoop(true);
  LoadLevel();
}

void LevelManager::OnDestroy() { SetButtonsInteractable(true); }

// Converts the time of song and fade into half-bounces of delay / 2 seconds each. With the default
// 5, 1 and 1 this is 6 / 0.5 = 12, already even; a delay of 0.8 gives 6 / 0.4 = 15, raised to 16.
// The delay must be above zero, as it is the divisor.
int LevelManager::BounceLoops(float song, float drop, float delay) {
  // Rounded half to even, as the level end counts half-bounces; an odd count gets one more.
  auto loops = static_cast<int>(std::nearbyint((song + drop) / (delay * 0.5f)));
  if (loops % 2 != 0) ++loops;
  return loops;
}

void LevelManager::SetButtonsInteractable(bool interactable) {
  if (auto* restart = UI::RestartLevelButton::Instance(); restart && restart->Button())
    restart->Button()->interactable = interactable;
  if (auto* settings = UI::SettingsButtonMarker::Instance(); settings && settings->Button())
    settings->Button()->interactable = interactable;
}

// Serves as first build, restart and next level alike, so it undoes everything an earlier level
// may have left behind: locked buttons, a playing sound, recorded moves and a level end still
// under way.
void LevelManager::LoadLevel() {
  SetButtonsInteractable(true);
  // Stops a waiting LevelEndDelay, which would otherwise open the result window over the new level
  // and complete it.
  StopAllRoutines();
  StopPlaySound();
  _levelEnding = false;
  static const ConfigsHolder::LevelsConfig kNoLevels;
  const ConfigsHolder* configs = ConfigsHolder::Instance();
  const auto& levels = configs ? configs->LevelsProgressionConfig() : kNoLevels;
  _currentLevel = levels.CurrentLevelIndex();
  // A pointer into the configuration, not a copy, so the level list must not be changed or freed
  // while the level is played.
  _currentLevelData = &levels.GetLevelData(_currentLevel);
  _moves.clear();
  _readyContainersCount = 0;
  CreateContainers();
  if (tutorText) tutorText->SetActive(_currentLevel == 0);
  if (auto* view = UI::NextRewardView::Instance()) view->Redraw();
  // Raised last, so that listeners see the new level with its containers built and zero moves.
  _onMovesChanged.Invoke();
}

void LevelManager::Clear() {
  // A run still carried belongs to the level being discarded: it goes with it.
  if (Hand* hand = Hand::Instance()) {
    if (hand->HasTibbles())
      for (const auto& tibble : *hand->Tibbles())
        if (tibble) engine::Destroy(&tibble->node());
    // Also resets IsDragging, without which Undo would stay refused in the new level.
    hand->ClearTibbles();
  }
  for (auto& container : _containers)
    if (container) engine::Destroy(&container->node());
  _containers.clear();
}

void LevelManager::CreateContainers() {
  // Runs before the layout is looked up, so a level without a usable layout leaves an empty board,
  // not the previous level's containers.
  Clear();
  if (!_currentLevelData) return;
  const int count = _currentLevelData->ContainersCount();
  const auto layout = std::find_if(containerPointsData.begin(), containerPointsData.end(),
                                   [count](const ContainerPointsData& d) { return d.ContainersCount == count; });
  // Extra points are allowed and ignored; too few would make the loop below read past the end.
  if (layout == containerPointsData.end() || static_cast<int>(layout->ContainerPoints.size()) < count) {
    engine::DebugLog("No container layout for " + std::to_string(count) + " containers");
    return;
  }
  glm::vec2 min(0.0f), max(0.0f);
  for (int i = 0; i < count; ++i) {
    const engine::Node* point = layout->ContainerPoints[static_cast<std::size_t>(i)].get();
    const glm::vec3 at = point ? point->worldPosition() : glm::vec3(0.0f);
    // The first point seeds both bounds. Starting from zero would pull the origin into the frame:
    // for points at x = 3 and 5 the range would be 0 to 5, not 3 to 5.
    min = i == 0 ? glm::vec2(at) : glm::min(min, glm::vec2(at));
    max = i == 0 ? glm::vec2(at) : glm::max(max, glm::vec2(at));
    CreateContainer(at, _currentLevelData->ContainerData[static_cast<std::size_t>(i)].TibblesType, i);
  }
  if (BoardCamera* camera = boardCamera.get()) camera->Fit(min, max);
}

void LevelManager::CreateContainer(const glm::vec3& point, const std::vector<CharacterType>& tibbles, int index) {
  engine::Node* made = engine::Templates::Get().Instantiate(tibbleContainerTemplate, &node());
  TibbleContainer* container = made ? made->GetComponent<TibbleContainer>() : nullptr;
  if (!container) return;
  made->SetName("Container" + std::to_string(index));
  made->SetWorldPosition(point);
  container->Init(tibbles);
  // The position in this list is the index that recorded moves refer to.
  _containers.emplace_back(container);
}

// Compares by identity; -1 means the container is not part of the current build.
int LevelManager::IndexOf(const TibbleContainer* container) const {
  for (std::size_t i = 0; i < _containers.size(); ++i)
    if (_containers[i].get() == container) return static_cast<int>(i);
  return -1;
}

void LevelManager::OnContainerReady() {
  // Counted afresh each time, not incremented, because a container that was full can be opened
  // again by a later move or an undo.
  int ready = 0;
  for (const auto& container : _containers)
    if (container && container->AreAllElementsEqual()) ++ready;
  _readyContainersCount = ready;
  // One level end at a time: a landing during the end (possible in levels with spare room)
  // must not start a second one.
  if (_levelEnding || ready < ReadyThreshold(static_cast<int>(_containers.size()))) {
    UiSounds::Play("ContainerFull");
    return;
  }
  _levelEnding = true;
  StartRoutine(LevelEndDelay());
}

// Spread over time by its waits: with the default values the bounces start at 0.3 s, the fade at
// 5.3 s and the result opens at 6.3 s. Both buttons stay locked from the start until LoadLevel or
// OnDestroy releases them.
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
      // One loop is half a bounce, up or down, so the even loop count brings each creature back to
      // its starting height. The tweens run on through the song and the fade, as BounceLoops
      // counts both.
      engine::tweens::MoveY(creature, creature.worldPosition().y + tibbleJumpForce, levelEndDelay * 0.5f)
          .SetLoops(loops, engine::LoopType::Yoyo);
    }
  }
  co_await engine::Seconds(songTime);
  for (const auto& container : _containers)
    if (container) container->StopSound(soundDropTime);
  co_await engine::Seconds(soundDropTime);
  if (auto* view = UI::LevelCompleteView::Instance()) view->Show();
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

void LevelManager::OnRunLanded(TibbleContainer* from, TibbleContainer* to, int count) {
  // Putting a run back where it came from is not a move: it neither counts nor can be undone.
  if (from == to) return;
  const int fromIndex = IndexOf(from);
  const int toIndex = IndexOf(to);
  if (fromIndex < 0 || toIndex < 0) return;
  _moves.push_back({fromIndex, toIndex, count});
  UiSounds::PlayIfQuiet("TibbleLand");  // gives way to a container filling up
  _onMovesChanged.Invoke();
}

void LevelManager::OnDropRefused(bool mismatch) { UiSounds::Play(mismatch ? "Refuse" : "SendBack"); }

// Removes the move from the history and has the receiving container give the same number of
// creatures back. Undone moves therefore leave the count: a move, an undo and another move make 1,
// not 3.
bool LevelManager::Undo() {
  Hand* hand = Hand::Instance();
  // Refused during a drag, because the carried run is then in the hand and not in the container
  // the history expects.
  if (!CanUndo() || (hand && hand->IsDragging)) return false;
  const Move move = _moves.back();
  _moves.pop_back();
  TibbleContainer* from = _containers[static_cast<std::size_t>(move.from)].get();
  TibbleContainer* to = _containers[static_cast<std::size_t>(move.to)].get();
  if (from && to) to->GiveBack(move.count, *from);
  // Giving creatures back can open a full container or complete another, so the count is renewed.
  // No level end is started from here.
  int ready = 0;
  for (const auto& container : _containers)
    if (container && container->AreAllElementsEqual()) ++ready;
  _readyContainersCount = ready;
  _onMovesChanged.Invoke();
  return true;
}

}  // namespace Scripts::Game::Sorting
