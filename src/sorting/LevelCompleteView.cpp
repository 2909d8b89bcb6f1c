/*
 * Handles the end of a sorting level. Complete stores the win, the unlocks and the level to play
 * next; Show fills the window for the finished level and opens it; the two buttons close it again.
 * Both take the finished level's zero-based index rather than the saved one, which Complete moves
 * on, and both do nothing without the configs. The reward's sound loops until NextLevel or OnMenu
 * stops it.
 */
#include "sorting/LevelCompleteView.h"

#include <algorithm>
#include <cctype>

#include "analytics/GameAnalytics.h"
#include "app/Configuration.h"
#include "app/Format.h"
#include "app/PlayMode.h"
#include "app/Progress.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/RewardRenderer.h"
#include "stage/GameModeButton.h"
#include "stage/Map.h"

namespace Scripts::Game::Sorting::UI {

namespace {

void SetShown(engine::Component* component, bool shown) {
  if (component) component->node().SetActive(shown);
}

// Finds "record" anywhere in the kind's name, in either case; PresentReward starts no sound for
// such kinds. The unsigned char parameter matters because tolower is undefined for negative
// values.
bool IsRecordKind(CharacterType type) {
  std::string name = MemberName(type);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("record") != std::string::npos;
}

}  // namespace

void LevelCompleteView::Awake() {
  Singleton::Awake();
  if (engine::Button* next = nextLevelButton.get()) next->onClick.Subscribe(*this, [this] { NextLevel(); });
  if (engine::Button* menu = menuButton.get()) menu->onClick.Subscribe(*this, [this] { OnMenu(); });
}

void LevelCompleteView::NextLevel() {
  // Subscribers run while the window is still open. One that called Show from here would have its
  // window hidden again by the next line.
  _onNextLevel.Invoke();
  node().SetActive(false);
  if (audioSource) audioSource->Stop();
}

void LevelCompleteView::OnMenu() {
  if (GameModeButton* modeSwitch = GameModeButton::Instance()) modeSwitch->Redraw();
  if (Map* map = Map::Instance()) map->LoadLocation(GameModeType::Music);
  node().SetActive(false);
  if (audioSource) audioSource->Stop();
}

// With a par of 10, 12 moves read "Solved in 12 moves (fewest: 10)" and 10 read "Solved in 10
// moves: the fewest possible!". A par of 0 or less counts as unknown and adds nothing.
std::string LevelCompleteView::MovesVerdict(int moves, int par) {
  const std::string done = Format(moves == 1 ? "Solved in {0} move" : "Solved in {0} moves", moves);
  if (par <= 0) return done;
  if (moves <= par) return done + ": the fewest possible!";
  return done + Format(" (fewest: {0})", par);
}

void LevelCompleteView::Complete(int level) {
  const ConfigsHolder* holder = configs.get();
  if (!holder) return;
  const auto& levels = holder->LevelsProgressionConfig();
  const auto& current = levels.GetLevelData(level);
  if (current.HasReward) {
    // Won for good on both sides; the pad items of the kind show it.
    Progress& progress = Progress::Get();
    progress.SetUnlocked(GameModeType::Cute, current.RewardCharacterType, true);
    progress.SetUnlocked(GameModeType::Scary, current.RewardCharacterType, true);
    GameAnalytics::OnCharacterUnlocked(GameModeType::Cute, current.RewardCharacterType);
    GameAnalytics::OnCharacterUnlocked(GameModeType::Scary, current.RewardCharacterType);
  }
  GameAnalytics::OnLevelComplete(level);
  Progress::Get().SetSortingLevel(levels.LevelAfter(level));
  // Comes after the unlocks are stored, so the pad is sorted with the new kind already won.
  if (SoundPad* pad = scene().FindObjectOfType<SoundPad>(true)) pad->Sort();
}

void LevelCompleteView::PresentReward(CharacterType type) {
  const GameModeType side = PlayMode::Get().Side();
  if (RewardRenderer* renderer = rewardRenderer.get()) renderer->ShowCharacter(type, side);
  if (engine::Label* name = earnedName.get()) name->SetText(Configuration::PlayerName(side, type));
  // A record kind leaves the audio source as it was, while its picture and name are still shown.
  if (!IsRecordKind(type) && audioSource) {
    const auto catalogue = Configuration::Data();
    const auto* info = catalogue ? catalogue->GetCharacterInfo(side, type) : nullptr;
    // A kind missing from the catalogue clears the clip, so an earlier reward's sound is not
    // played for it.
    audioSource->SetClip(info ? info->Sound() : nullptr);
    audioSource->SetLoop(true);
    audioSource->Play();
  }
}

void LevelCompleteView::Show(int level, int moves) {
  const ConfigsHolder* holder = configs.get();
  if (!holder) return;
  const auto& levels = holder->LevelsProgressionConfig();
  const auto& current = levels.GetLevelData(level);
  SetShown(earnedText.get(), current.HasReward);
  SetShown(earnedTibble.get(), current.HasReward);
  SetShown(earnedName.get(), current.HasReward);

  // The first later level with a reward; none when no later level has one.
  const int next = levels.NextRewardLevel(level + 1);
  // The earned group and the hint group are never shown together, and a level without a reward and
  // with none ahead shows neither.
  const bool hint = !current.HasReward && next >= 0;
  SetShown(getOnLevelText.get(), hint);
  SetShown(getOnLevelTibble.get(), hint);
  SetShown(getOnLevelName.get(), hint);
  if (hint) {
    // Indexes start at 0 but players count from 1: a reward at index 4 is announced for level 5.
    if (getOnLevelText) getOnLevelText->SetText(Format("You can get a new Tibbla  \non level {0}", next + 1));
    const GameModeType side = PlayMode::Get().Side();
    const CharacterType reward = levels.GetLevelData(next).RewardCharacterType;
    const auto catalogue = Configuration::Data();
    const auto* info = catalogue ? catalogue->GetCharacterInfo(side, reward) : nullptr;
    if (getOnLevelTibble && info) getOnLevelTibble->sprite = info->Icon();
    if (getOnLevelName) getOnLevelName->SetText(Configuration::PlayerName(side, reward));
  }
  if (current.HasReward) PresentReward(current.RewardCharacterType);
  if (movesText) movesText->SetText(MovesVerdict(moves, current.FewestMoves));
  node().SetActive(true);
}

}  // namespace Scripts::Game::Sorting::UI
