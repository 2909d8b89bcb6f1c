/*
 * Keeps one stack of creatures, with the back of the list as its top, and re-emits pointer input
 * as the container's own events. Init fills the slots from the template; after that, runs leave
 * through GetTibbles, arrive through AddTibble and return through GiveBack, and each arrival calls
 * Setup with the new container and the home position from SlotPosition. ShowFull drives the glow
 * and the looping sound, which OnModeChange picks from the top creature and the current side.
 */
#include "sorting/TibbleContainer.h"

#include "app/Configuration.h"
#include "app/PlayMode.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/resources/Templates.h"

namespace Scripts::Game::Sorting {

namespace {

// Reads the side at the time of the call, so a running loop has to be picked again after a switch.
std::shared_ptr<engine::SoundClip> SoundOf(CharacterType type) {
  const auto catalogue = Configuration::Data();
  const auto* info = catalogue ? catalogue->GetCharacterInfo(PlayMode::Get().Side(), type) : nullptr;
  return info ? info->Sound() : nullptr;
}

}  // namespace

glm::vec3 TibbleContainer::SlotPosition(std::size_t slot) const {
  if (slot < tibblePoints.size() && tibblePoints[slot]) return tibblePoints[slot]->worldPosition();
  return node().worldPosition();
}

void TibbleContainer::Init(const std::vector<CharacterType>& tibbles) {
  _camera.Reset(engine::Camera::Main());
  _tibbles.clear();
  std::size_t slot = 0;
  for (CharacterType kind : tibbles) {
    if (kind == CharacterType::None) continue;
    if (slot >= tibblePoints.size()) {
      engine::DebugLog("A container has no slot for creature " + std::to_string(slot + 1) + "; it is left out");
      break;
    }
    engine::Node* made = engine::Templates::Get().Instantiate(tibbleTemplate, &node());
    Tibble* tibble = made ? made->GetComponent<Tibble>() : nullptr;
    if (!tibble) continue;
    made->SetWorldPosition(SlotPosition(slot));
    tibble->Init(kind);
    tibble->Setup(this, SlotPosition(slot));
    _tibbles.emplace_back(tibble);
    // Advances only for a creature that was made, so A, None, B fill slots 0 and 1, and slot stays
    // equal to the size of _tibbles.
    ++slot;
  }
  if (fullGlow) fullGlow->SetActive(false);
}

bool TibbleContainer::GetTibbles(std::shared_ptr<TibbleList>& tibbles) {
  tibbles.reset();
  if (_tibbles.empty()) return false;
  tibbles = std::make_shared<TibbleList>();
  const CharacterType kind = _tibbles.back() ? _tibbles.back()->Type() : CharacterType::None;
  // The top is lifted whatever its kind, then equal neighbours follow: A, B, B from the bottom up
  // returns both B and leaves A.
  do {
    tibbles->push_back(_tibbles.back());
    _tibbles.pop_back();
  } while (!_tibbles.empty() && _tibbles.back() && _tibbles.back()->Type() == kind);
  for (const auto& tibble : *tibbles)
    if (tibble) tibble->SetSortingOrder(tibbleDragSortingOrder);
  _tibblesInHand = tibbles;
  return true;
}

std::vector<CharacterType> TibbleContainer::Kinds() const {
  std::vector<CharacterType> kinds;
  for (const auto& tibble : _tibbles) kinds.push_back(tibble ? tibble->Type() : CharacterType::None);
  return kinds;
}

void TibbleContainer::OnBeginDrag(engine::PointerEventData& /*event*/) { _onDragStarted.Invoke(*this); }

void TibbleContainer::OnDrag(engine::PointerEventData& event) {
  engine::Camera* camera = _camera.get();
  if (!camera) return;
  _onDragged.Invoke(camera->ScreenToWorldPoint({event.position.x, event.position.y, kPointerDistance}));
}

void TibbleContainer::OnDrop(engine::PointerEventData& /*event*/) { _onDroppedOn.Invoke(*this); }

void TibbleContainer::OnEndDrag(engine::PointerEventData& /*event*/) { _onDragEnded.Invoke(*this); }

bool TibbleContainer::AddTibble(const std::shared_ptr<TibbleList>& tibbles) {
  if (!tibbles) return false;
  // Checked before anything is touched, so 3 held plus 2 carried against a limit of 4 leaves both
  // lists as they were.
  if (static_cast<int>(_tibbles.size() + tibbles->size()) > maxTibbleCount) return false;
  for (const auto& tibble : *tibbles)
    if (tibble) tibble->SetSortingOrder(-1);
  for (const auto& tibble : *tibbles) {
    if (!tibble) continue;
    _tibbles.push_back(tibble);
    tibble->Setup(this, SlotPosition(_tibbles.size() - 1));
  }
  return true;
}

void TibbleContainer::PingTop() {
  if (!_tibbles.empty() && _tibbles.back()) _tibbles.back()->ColorPing(Tibble::kRefusedRed, Tibble::kRefusedPingTime);
}

void TibbleContainer::MoveTo(const glm::vec3& world) {
  // The slot nodes are children of this one, so it has to move before SlotPosition is read.
  node().SetWorldPosition(world);
  // The creatures move with their container; their home slots move too.
  for (std::size_t slot = 0; slot < _tibbles.size(); ++slot)
    if (Tibble* tibble = _tibbles[slot].get()) tibble->Setup(this, SlotPosition(slot));
}

void TibbleContainer::ShowFull(bool full) {
  _full = full;
  if (fullGlow) fullGlow->SetActive(full);
  if (!full) {
    if (engine::AudioPlayer* player = audioSource.get()) player->Stop();
    return;
  }
  OnModeChange();
  // Undo can empty a full container and a later move fill it again: subscribe only once.
  if (_followsModeChange) return;
  _followsModeChange = true;
  PlayMode::Get().OnSideChange().Subscribe(*this, [this](GameModeType) {
    // The subscription outlives the full state, so a side switch must not start the loop of a
    // container that is no longer full.
    if (_full) OnModeChange();
  });
}

void TibbleContainer::Flare(float scale, float seconds) {
  engine::Node* glow = fullGlow.get();
  if (!glow) return;
  // Half the time goes to swelling and half to the way back: 1 second gives two loops of 0.5.
  engine::tweens::Scale(*glow, glow->localScale() * scale, seconds * 0.5f).SetLoops(2, engine::LoopType::Yoyo);
}

// Popping from the top reverses the run, which cancels the reversal made by a lift and landing:
// B1, B2 lands as B2, B1 and returns as B1, B2. The capacity of the target is not checked, and the
// loop ends early when this stack runs out.
void TibbleContainer::GiveBack(int count, TibbleContainer& to) {
  for (int i = 0; i < count && !_tibbles.empty(); ++i) {
    engine::Ref<Tibble> tibble = _tibbles.back();
    _tibbles.pop_back();
    if (!tibble) continue;
    to._tibbles.push_back(tibble);
    tibble->SetSortingOrder(-1);
    tibble->Setup(&to, to.SlotPosition(to._tibbles.size() - 1));
  }
}

void TibbleContainer::OnModeChange() {
  engine::AudioPlayer* player = audioSource.get();
  if (!player || _tibbles.empty() || !_tibbles.back()) return;
  player->SetClip(SoundOf(_tibbles.back()->Type()));
  player->SetLoop(true);
  player->Play();
}

float TibbleContainer::SoundGetter() const { return audioSource ? audioSource->volume() : 0.0f; }

void TibbleContainer::SoundSetter(float value) {
  if (audioSource) audioSource->SetVolume(value);
}

void TibbleContainer::StopSound(float time) {
  engine::tweens::Float(
      this, [this] { return SoundGetter(); }, [this](float v) { SoundSetter(v); }, 0.0f, time)
      .OnComplete([this] {
        if (engine::AudioPlayer* player = audioSource.get()) {
          // Stopping comes before the volume reset, or the faded loop would be heard again at full
          // volume; the reset leaves the player audible for its next use.
          player->Stop();
          player->SetVolume(1.0f);
        }
      });
}

}  // namespace Scripts::Game::Sorting
