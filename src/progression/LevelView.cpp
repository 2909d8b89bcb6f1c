/*
 * Fills one level's view on the map and previews the sound of its reward. Init stores the data
 * first, because LevelState, ShowMark and the click handlers read it from there; it then sets
 * colours, sprites and visibility, and goes on to FillReward only for a level with a reward.
 * PlaySound is the one switch for starting and stopping: the sound buttons and ForceStopSound both
 * go through it, and SoundAwaiter puts the play symbol back when the clip runs out.
 */
#include "progression/LevelView.h"

#include "app/Format.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

namespace Scripts::UI::LevelProgression {

namespace {

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

// Switches the component's whole node, not the component alone. An unset reference is skipped, so
// optional parts may be left out of the template.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
  if (C* c = component.get()) c->node().SetActive(active);
}

void SetColor(const engine::Ref<engine::UiImage>& image, const glm::vec4& color) {
  if (engine::UiImage* i = image.get()) i->color = color;
}

void SetSprite(const engine::Ref<engine::UiImage>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::UiImage* i = image.get()) i->sprite = sprite;
}

// A reward without a picture shows nothing rather than a blank plate.
void SetPicture(const engine::Ref<engine::UiImage>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::UiImage* i = image.get()) {
    i->sprite = sprite;
    i->SetEnabled(sprite != nullptr);
  }
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->SetText(text);
}

}  // namespace

// With 5 as the current level, view 4 is Passed, view 5 is Current and view 6 is Future.
LevelView::State LevelView::LevelState() const {
  if (_data.levelViewLevel < _data.CurrentLevel) return State::Passed;
  return _data.levelViewLevel == _data.CurrentLevel ? State::Current : State::Future;
}

void LevelView::Init(const LevelViewData& data, PlaySoundAction onPlaySoundAction) {
  _onPlaySoundAction = std::move(onPlaySoundAction);
  _data = data;
  const State state = LevelState();
  const bool passed = state == State::Passed;
  SetColor(passedIndicator, passed                    ? passedLevelIndicatorColor
                            : state == State::Current ? currentLevelIndicatorColor
                                                      : futureLevelIndicatorColor);
  SetActive(currentLevelMark.get(), state == State::Current);
  SetSprite(backIconTop, passed ? backPassedSprite : backFutureSprite);
  SetSprite(backIconBot, passed ? backPassedSprite : backFutureSprite);
  SetColor(wayToNextLevel, passed ? passedWayColor : futureWayColor);
  SetActive(wayToNextLevel, !_data.IsLastItem);
  // LastWasOnTop picks the side: false shows the upper one, true the lower one, so at most one is
  // visible. Without a reward both stay hidden.
  SetActive(topGO.get(), _data.HasReward && !_data.LastWasOnTop);
  SetActive(botGO.get(), _data.HasReward && _data.LastWasOnTop);
  SetActive(rewardEarnedIconTop, _data.HasReward && passed);
  SetActive(rewardEarnedIconBot, _data.HasReward && passed);
  SetActive(noRewardLevelPlace, !_data.HasReward);
  SetActive(unlockNowTop, _data.HasReward && _data.OfferUnlockNow);
  SetActive(unlockNowBot, _data.HasReward && _data.OfferUnlockNow);
  SetText(noRewardLevelPlace, Format("{0}", _data.levelViewLevel));
  ShowMark();
  // A level without a reward stops here: it gets no clip and binds no buttons.
  if (!_data.HasReward) return;
  FillReward(passed);
}

void LevelView::FillReward(bool passed) {
  if (engine::AudioPlayer* player = audioSource.get()) player->SetClip(_data.Sound);
  SetPicture(rewardPreviewTop, _data.RewardImage);
  SetPicture(rewardPreviewBot, _data.RewardImage);
  SetColor(wayToRewardTop, passed ? passedWayColor : futureWayColor);
  SetColor(wayToRewardBot, passed ? passedWayColor : futureWayColor);
  SetText(levelPlaceTop, Format("{0}", _data.levelViewLevel));
  SetText(levelPlaceBot, Format("{0}", _data.levelViewLevel));
  // Bound once per view. A second subscription from a repeated Init would make one click call
  // PlaySound twice, starting the sound and stopping it at once.
  if (!_soundButtonsBound) {
    BindSoundButton(soundButtonTop);
    BindSoundButton(soundButtonBot);
    BindUnlockNow(unlockNowTop);
    BindUnlockNow(unlockNowBot);
    _soundButtonsBound = true;
  }
  SetSoundSymbols(buttonPlaySprite);
}

void LevelView::BindSoundButton(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.get()) b->onClick.Subscribe(*this, [this] { PlaySound(); });
}

void LevelView::BindUnlockNow(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.get()) {
    // The reward is read from _data at the click, so the binding stays right after another Init.
    b->onClick.Subscribe(*this, [this] { _onUnlockNow.Invoke(_data.RewardCharacterType); });
  }
}

void LevelView::SetSoundSymbols(const std::shared_ptr<engine::Sprite>& sprite) {
  SetSprite(soundButtonStateTop, sprite);
  SetSprite(soundButtonStateBot, sprite);
}

// The asked-about reward pulses gently in its frame, so the eye finds it on a long path.
void LevelView::ShowMark() {
  const bool marked = _data.HasReward && _data.Marked;
  // Must pick the same side as topGO and botGO in Init, or the frame would sit around the hidden
  // reward.
  engine::Node* mark = _data.LastWasOnTop ? rewardMarkBot.get() : rewardMarkTop.get();
  SetActive(rewardMarkTop.get(), marked && mark == rewardMarkTop.get());
  SetActive(rewardMarkBot.get(), marked && mark == rewardMarkBot.get());
  if (marked && mark) engine::tweens::Scale(*mark, 1.08f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
}

bool LevelView::SoundPlaying() const {
  const engine::AudioPlayer* player = audioSource.get();
  return player && player->isPlaying();
}

void LevelView::PlaySound() {
  engine::AudioPlayer* player = audioSource.get();
  if (!player) return;
  if (player->isPlaying()) {
    player->Stop();
  } else {
    player->Play();
    // The map answers by calling ForceStopSound on the other views. Those take the stop branch
    // above, which does not call back, so the calls cannot circle.
    if (_onPlaySoundAction) _onPlaySoundAction(*this);
  }
  // Asked again after the call, so a Play that did not take effect leaves the play symbol showing.
  const bool playing = player->isPlaying();
  SetSoundSymbols(playing ? buttonStopSprite : buttonPlaySprite);
  // The awaiter of an earlier start goes first, so at most one waits on this player.
  if (!_soundAwaiterRoutine.expired()) {
    StopRoutine(_soundAwaiterRoutine);
    _soundAwaiterRoutine.reset();
  }
  if (playing) _soundAwaiterRoutine = StartRoutine(SoundAwaiter());
}

void LevelView::ForceStopSound() {
  // PlaySound toggles; without this check a silent view would start its sound here.
  if (SoundPlaying()) PlaySound();
}

// Covers the clip running out by itself. A stop by click ends this routine from PlaySound, which
// sets the symbol on its own.
engine::Routine LevelView::SoundAwaiter() {
  while (SoundPlaying()) co_await engine::EndOfFrame();
  SetSoundSymbols(buttonPlaySprite);
}

}  // namespace Scripts::UI::LevelProgression
