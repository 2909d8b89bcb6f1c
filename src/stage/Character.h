#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/Configuration.h"
#include "content/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace engine {
class AudioPlayer;
class Animator;
struct SoundClip;
}  // namespace engine

class CharacterCell;

// The 3D figure spawned on a cell. It registers in the current location's list when created
// and leaves it when destroyed; at every bar start it plays its clip once and restarts its
// "Play" animation.
class Character : public engine::Component {
 public:
  using Type = ::CharacterType;

  Type _myType = Type::None;  // designer-set

  Type MyType() const { return _myType; }
  engine::Ref<CharacterCell> Cell;
  engine::AudioPlayer* MyAudio() const { return _myAudio.get(); }
  // True once the character has played at a bar start.
  bool HasPlayed() const { return _hasPlayed; }

  // Plays the clip once from its start and restarts the dance. With a bar's start sample the
  // sound is scheduled on it (see AudioPlayer::PlayOneShotAt); without, it starts at once.
  // fadeIn: the sound rises over a few milliseconds (it takes over from a band fading out).
  void PlayMusic(std::optional<int64_t> barStartSample = std::nullopt, bool fadeIn = false);
  void SetAsRewardCharacter() { _rewardChar = true; }
  // A reward figure dances at every bar start and never sounds.
  bool IsRewardCharacter() const { return _rewardChar; }
  void SetCustomSound(std::shared_ptr<engine::SoundClip> sound);
  // Raised when the character goes, for the location whose list holds it.
  engine::Event<Character&>& OnLeaving() { return _onLeaving; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<Character&> _onLeaving;
  bool _rewardChar = false;
  bool _hasPlayed = false;
  engine::Ref<engine::AudioPlayer> _myAudio;
  std::optional<Configuration::CharacterDataPreset> _info;
  engine::Ref<engine::Animator> _myAnimator;
};
