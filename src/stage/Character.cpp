#include "stage/Character.h"

#include <algorithm>

#include "app/PlayMode.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/core/Node.h"
#include "platform/render/Animator.h"
#include "platform/resources/Resources.h"
#include "stage/CharacterCell.h"
#include "stage/WaitingCue.h"

namespace {
constexpr const char* kPlayState = "Play";

// On the Music stage the switch turns every character into its kind on the other side: that
// kind's loop is decoded ahead on the audio worker, so the flip does not decode a loop per cell
// in its own frame.
void DecodeCounterpartAhead(const Configuration& catalogue, CharacterType type) {
  const PlayMode& mode = PlayMode::Get();
  engine::AudioSystem* audio = engine::AudioSystem::TryGet();
  if (mode.MenuMode() != GameModeType::Music || !audio) return;
  const GameModeType other = mode.IsCuteSide() ? GameModeType::Scary : GameModeType::Cute;
  const engine::Resources& resources = engine::Resources::Get();
  for (const auto& row : catalogue.characters()) {
    if (row.Mode != other || row.Type != type || row.SoundPath.empty()) continue;
    // A clip the resources already hold is skipped, so placing a second figure of a kind need not
    // start its decoding again.
    if (!resources.Holds<engine::SoundClip>(row.SoundPath)) audio->preloads().Start(row.SoundPath);
  }
}
}  // namespace

void Character::Awake() {
  _myAudio.Reset(node().GetComponent<engine::AudioPlayer>());
  _myAnimator.Reset(node().GetComponentInChildren<engine::Animator>(true));
  _info.reset();
  if (auto catalogue = Configuration::Data()) {
    if (const auto* row = catalogue->GetCharacterInfo(PlayMode::Get().MenuMode(), _myType)) _info = *row;
    DecodeCounterpartAhead(*catalogue, _myType);
  }
  // The figure stands still until its first bar start.
  if (engine::Animator* animator = _myAnimator.get()) animator->SetEnabled(false);
  if (engine::AudioPlayer* audio = _myAudio.get()) {
    if (!audio->clip() && _info) audio->SetClip(_info->Sound());
    audio->SetLoop(false);
  }
}

void Character::OnDestroy() { _onLeaving.Invoke(*this); }

void Character::PlayMusic(std::optional<int64_t> barStartSample, bool fadeIn) {
  engine::AudioPlayer* audio = _myAudio.get();
  if (!_rewardChar && audio && audio->clip()) {
    if (barStartSample) {
      audio->PlayOneShotAt(audio->clip(), *barStartSample, 1.0f, fadeIn);
    } else {
      audio->PlayOneShot(audio->clip());
    }
  }
  if (engine::Animator* animator = _myAnimator.get()) {
    animator->SetEnabled(true);
    animator->Play(kPlayState, 0, 0.0f);
  }
  _hasPlayed = true;
  if (CharacterCell* cell = Cell.get()) {
    if (WaitingCue* cue = cell->node().GetComponent<WaitingCue>()) cue->Hide();
  }
}

void Character::SetCustomSound(std::shared_ptr<engine::SoundClip> sound) {
  if (engine::AudioPlayer* audio = _myAudio.get()) audio->SetClip(std::move(sound));
}
