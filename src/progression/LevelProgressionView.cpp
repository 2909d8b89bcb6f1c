#include "progression/LevelProgressionView.h"

#include "app/Configuration.h"
#include "app/Format.h"
#include "app/PlayMode.h"
#include "app/Progress.h"
#include "app/ScrollViewFocusFunctions.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "progression/LevelView.h"
#include "progression/LevelViewData.h"
#include "sorting/ConfigsHolder.h"
#include "stage/Map.h"

namespace Scripts::UI::LevelProgression {

using Configs::LevelData;

namespace {

constexpr float kGlideDelay = 0.5f;  // seconds on the current level before the glide
constexpr float kGlideSpeed = 1.6f;  // the glide takes 1 / speed seconds

// Whether the player's pointer is down on the screen this frame.
bool Touched() {
  const engine::Input& input = engine::Runtime::Get().input();
  return input.pointerDown() || input.pointerHeld();
}

// The name players read for a kind, on the side in play.
std::string PlayerName(CharacterType kind) { return Configuration::PlayerName(PlayMode::Get().Side(), kind); }

// A catalogue row locked at first whose unlock flag is not set yet.
bool StillLocked(const Configuration::CharacterDataPreset& row) {
  return row.LockedOnStart && !Progress::Get().IsUnlocked(row.Mode, row.Type);
}

}  // namespace

void LevelProgressionView::Awake() {
  Singleton<LevelProgressionView>::Awake();
  if (engine::Button* close = closeButton.get()) close->onClick.Subscribe(*this, [this] { Hide(); });
  if (engine::Button* play = playButton.get()) play->onClick.Subscribe(*this, [this] { Play(); });
  Hide();
}

void LevelProgressionView::OnEnable() { CreateLevelViews(); }

void LevelProgressionView::Show() {
  _markedReward = CharacterType::None;
  Open();
}

void LevelProgressionView::ShowFor(CharacterType reward) {
  // Set before Open, because the build reads it to pick the marked level and the hint.
  _markedReward = reward;
  Open();
}

void LevelProgressionView::Open() {
  // Drops a debug level set earlier, so the map opens on the stored progress.
  useDebugLevel = false;
  CreateLevelViews();
  node().SetActive(true);
  StartRoutine(Delay());
}

void LevelProgressionView::Hide() { node().SetActive(false); }

void LevelProgressionView::Play() {
  if (Map* map = Map::Instance()) {
    // The current location is unloaded before the puzzle is loaded in its place.
    map->UnloadLocation();
    map->LoadLocation(GameModeType::Sorting);
  }
  Hide();
}

// The level whose reward the player asked about, counted from 1; 0 when none gives it.
int LevelProgressionView::MarkedLevel(const Configs::LevelsConfig& levels, int current) const {
  if (_markedReward == CharacterType::None) return 0;
  return levels.LevelRewarding(_markedReward, current - 1) + 1;
}

int LevelProgressionView::CurrentLevel() const {
  return useDebugLevel ? _currentLevel : Progress::Get().SortingLevel() + 1;
}

void LevelProgressionView::CreateLevelViews() {
  ClearItems();
  const ConfigsHolder* holder = ConfigsHolder::Instance();
  if (!holder) return;
  const Configs::LevelsConfig& config = holder->LevelsProgressionConfig();
  const std::vector<LevelData>& levels = config.LevelData();
  const std::shared_ptr<Configuration> catalogue = Configuration::Data();
  const GameModeType side = PlayMode::Get().Side();
  const int current = CurrentLevel();
  const int markedLevel = MarkedLevel(config, current);
  _markedLevel = markedLevel;
  const std::optional<GameModeType> location = PlayMode::Get().LocationMode();
  const bool onStage = location == GameModeType::Cute || location == GameModeType::Scary;
  bool lastWasOnTop = false;
  int i = 1;
  for (const LevelData& d : levels) {
    const Configuration::CharacterDataPreset* preset =
        catalogue ? catalogue->GetCharacterInfo(side, d.RewardCharacterType) : nullptr;
    LevelViewData data;
    data.Sound = preset ? preset->Sound() : nullptr;
    data.HasReward = d.HasReward;
    data.CurrentLevel = current;
    data.levelViewLevel = i;
    data.RewardImage = preset ? preset->Icon() : nullptr;
    data.LastWasOnTop = lastWasOnTop;
    data.IsLastItem = i == static_cast<int>(levels.size());
    data.RewardCharacterType = d.RewardCharacterType;
    data.Marked = i == markedLevel;
    data.OfferUnlockNow = d.HasReward && onStage && preset && StillLocked(*preset);
    CreateLevelView(data);
    if (d.HasReward) lastWasOnTop = !lastWasOnTop;
    ++i;
  }
  ShowHint(markedLevel);
}

void LevelProgressionView::CreateLevelView(const LevelViewData& data) {
  engine::Node* node = engine::Templates::Get().Instantiate(levelViewTemplate, itemsHolder.get());
  LevelView* view = node ? node->GetComponent<LevelView>() : nullptr;
  if (!view) return;
  node->SetAsLastSibling();
  node->SetName(Format("Level{0}", data.levelViewLevel));  // what scripts and tests aim at
  view->Init(data, [this](LevelView& v) { OnLevelViewPlayingSound(v); });
  view->OnUnlockNow().Subscribe(*this, [this](CharacterType reward) { UnlockNow(reward); });
  _levelViews.emplace_back(view);
}

void LevelProgressionView::ClearItems() {
  for (const auto& ref : _levelViews) {
    if (LevelView* view = ref.get()) {
      // Out of the layout at once; the node itself goes at the end of the frame.
      view->node().SetActive(false);
      engine::Destroy(&view->node());
    }
  }
  _levelViews.clear();
}

void LevelProgressionView::ShowHint(int rewardLevel) {
  engine::Label* hint = hintLabel.get();
  if (!hint) return;
  if (_markedReward == CharacterType::None) {
    hint->SetText("Win levels to unlock characters");
  } else if (rewardLevel > 0) {
    hint->SetText(Format("Win level {0} to unlock {1}", rewardLevel, PlayerName(_markedReward)));
  } else {
    hint->SetText(Format("Win sorting levels to unlock {0}", PlayerName(_markedReward)));
  }
}

engine::Routine LevelProgressionView::Delay() {
  engine::Canvas::LayoutAll();
  co_await engine::EndOfFrame();
  const int c = CurrentLevel();
  LevelView* target = nullptr;
  for (const auto& ref : _levelViews) {
    if (ref && ref->Level() == c) {
      target = ref.get();
      break;
    }
  }
  if (!target && !_levelViews.empty()) target = _levelViews.back().get();
  engine::ScrollView* scroll = scrollRect.get();
  engine::UiRect* rect = target ? target->node().GetComponent<engine::UiRect>() : nullptr;
  if (scroll && rect) ScrollViewFocusFunctions::FocusOnItem(*scroll, *rect);
  // Asked about a reward further on, the path then glides to the level that wins it, so the
  // level the hint names is the one in the middle of the screen.
  LevelView* marked = nullptr;
  for (const auto& ref : _levelViews) {
    if (ref && _markedLevel > 0 && ref->Level() == _markedLevel) marked = ref.get();
  }
  if (!scroll || !marked || marked == target) co_return;
  // A touch of the player's, before or during the glide, leaves the path where the player has it.
  for (float waited = 0.0f; waited < kGlideDelay; waited += engine::Runtime::Get().time().unscaledDeltaTime()) {
    if (Touched()) co_return;
    co_await engine::NextFrame();
  }
  if (engine::UiRect* markedRect = marked->node().GetComponent<engine::UiRect>())
    _glide = StartRoutine(ScrollViewFocusFunctions::FocusOnItemRoutine(*scroll, *markedRect, kGlideSpeed));
}

void LevelProgressionView::Update() {
  if (Touched()) StopRoutine(_glide);
}

void LevelProgressionView::OnLevelViewPlayingSound(LevelView& levelView) {
  for (const auto& ref : _levelViews) {
    // The view that has just started is left out, or it would stop its own sound.
    if (LevelView* view = ref.get(); view && view != &levelView) view->ForceStopSound();
  }
}

}  // namespace Scripts::UI::LevelProgression
