#include "app/UiSounds.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"

namespace {
// Per run: whether the sounds are on, the helper, and the frame's fallback sound. A frame's
// sounds share its audio time, which tells whether one already started in it.
struct UiSoundsState : engine::Service {
  bool enabled = true;
  bool created = false;
  engine::Ref<UiSounds> helper;
  int64_t lastPlayedAt = -1;  // audio time of the last sound started
  std::string fallback;
  // The interface's sounds play on every screen: held here, leaving a screen never releases them.
  std::map<std::string, std::shared_ptr<engine::SoundClip>> clips;

  void LateUpdate() override {
    if (fallback.empty()) return;
    const std::string name = std::move(fallback);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise the
    // request could repeat next frame.
    fallback.clear();
    if (lastPlayedAt != engine::AudioSystem::Get().now()) UiSounds::Play(name);
  }
};

UiSoundsState& State() {
  engine::Runtime& rt = engine::Runtime::Get();
  auto* state = rt.GetService<UiSoundsState>();
  if (!state) state = &rt.AddService(std::make_unique<UiSoundsState>());
  return *state;
}
}  // namespace

void UiSounds::Awake() {
  engine::AudioPlayer* player = node().GetComponent<engine::AudioPlayer>();
  if (!player) player = &node().AddComponent<engine::AudioPlayer>();
  _player.Reset(player);
}

UiSounds* UiSounds::Instance() {
  UiSoundsState& state = State();
  // The flag, not the Ref, decides creation: a destroyed helper is not replaced, and Play then
  // returns without a sound.
  if (!state.created) {
    state.created = true;
    engine::Node* node = engine::Runtime::Get().scene().CreateNode(OBJECT_NAME);
    node->MarkKeepOnSceneLoad();
    state.helper.Reset(&node->AddComponent<UiSounds>());
  }
  return state.helper.get();
}

void UiSounds::Play(const std::string& name) {
  if (!Enabled()) return;
  std::shared_ptr<engine::SoundClip>& clip = State().clips[name];
  if (!clip) clip = engine::Resources::Get().Load<engine::SoundClip>("Sounds/Ui/" + name);
  if (!clip) return;
  UiSounds* helper = Instance();
  engine::AudioPlayer* player = helper ? helper->_player.get() : nullptr;
  if (!player) return;
  player->PlayOneShot(clip);
  State().lastPlayedAt = engine::AudioSystem::Get().now();
}

void UiSounds::PlayIfQuiet(const std::string& name) {
  // A later request in the same frame replaces the earlier one.
  if (Enabled()) State().fallback = name;
}

void UiSounds::SetEnabled(bool enabled) { State().enabled = enabled; }

bool UiSounds::Enabled() { return State().enabled; }
