/*
 * Runs a container's stack through a drag. OnBeginDrag pops the top run into a list shared with
 * the hand, OnDrag moves the hand, and OnDrop runs on the receiving container, which either lands
 * the run through AddTibble or has the hand send it back. OnEndDrag runs on the source and returns
 * a run that is still held. The back of the list is the top of the stack, and an index in it is
 * also a slot number. The level manager is told of landings, refusals and filled containers.
 */
#include "sorting/TibbleContainer.h"

#include "app/Configuration.h"
#include "app/PlayMode.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/resources/Templates.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/Hand.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting {

namespace {

constexpr glm::vec4 kMismatchRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kMismatchPingTime = 0.5f;

// Gives null when the catalogue, the kind's entry or its sound is missing. The sound is that of
// the current side.
std::shared_ptr<engine::SoundClip> SoundOf(CharacterType type) {
  const auto catalogue = Configuration::Data();
  const auto* info = catalogue ? catalogue->GetCharacterInfo(PlayMode::Get().Side(), type) : nullptr;
  return info ? info->Sound() : nullptr;
}

void SetPointerBlocking(bool targets) {
  if (ConfigsHolder* configs = ConfigsHolder::Instance()) configs->SetBlockRaycastTargets(targets);
}

}  // namespace

// A missing slot falls back to the container's own position, so callers always get a usable point.
glm::vec3 TibbleContainer::SlotPosition(std::size_t slot) const {
  if (slot < tibblePoints.size() && tibblePoints[slot]) return tibblePoints[slot]->worldPosition();
  return node().worldPosition();
}

void TibbleContainer::Init(const std::vector<CharacterType>& tibbles) {
  _camera.Reset(engine::Camera::Main());
  _tibbles.clear();
  // Advances only when a creature is really made, so skipped entries leave no gap: kinds A, None,
  // B fill slots 0 and 1.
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
    // Init comes before the creature joins the stack, because the container's rules compare kinds
    // through Type().
    tibble->Init(kind);
    tibble->Setup(this, SlotPosition(slot));
    _tibbles.emplace_back(tibble);
    ++slot;
  }
  if (fullGlow) fullGlow->SetActive(false);
}

bool TibbleContainer::GetTibbles(std::shared_ptr<TibbleList>& tibbles) {
  tibbles.reset();
  if (_tibbles.empty()) return false;
  tibbles = std::make_shared<TibbleList>();
  const CharacterType kind = _tibbles.back() ? _tibbles.back()->Type() : CharacterType::None;
  // The top is taken before any comparison, so at least one creature moves. A stack of A, B, B
  // gives a run of two and leaves A.
  do {
    tibbles->push_back(_tibbles.back());
    _tibbles.pop_back();
  } while (!_tibbles.empty() && _tibbles.back() && _tibbles.back()->Type() == kind);
  return true;
}

bool TibbleContainer::AreAllElementsEqual() const {
  // Empty counts as ready here; IsFull adds the check that tells a finished container from an
  // empty one.
  if (_tibbles.empty()) return true;
  if (static_cast<int>(_tibbles.size()) < maxTibbleCount) return false;
  const CharacterType top = _tibbles.back() ? _tibbles.back()->Type() : CharacterType::None;
  for (const auto& tibble : _tibbles)
    if (!tibble || tibble->Type() != top) return false;
  return true;
}

std::vector<CharacterType> TibbleContainer::Kinds() const {
  std::vector<CharacterType> kinds;
  // A lost creature is reported as None, so indexes still match the stack.
  for (const auto& tibble : _tibbles) kinds.push_back(tibble ? tibble->Type() : CharacterType::None);
  return kinds;
}

void TibbleContainer::OnBeginDrag(engine::PointerEventData& /*event*/) {
  Hand* hand = Hand::Instance();
  // A finished container is locked by the last test, and the dragging flag stops a second drag
  // from replacing the run already in the hand.
  if (!hand || _tibbles.empty() || hand->IsDragging || AreAllElementsEqual()) return;
  LevelManager* manager = LevelManager::Instance();
  hand->IsDragging = true;
  // The run leaves the stack at once, so during the drag the source counts only what remains and
  // has room to take it back.
  GetTibbles(_tibblesInHand);
  SetPointerBlocking(false);
  for (const auto& tibble : *_tibblesInHand)
    if (tibble) tibble->SetSortingOrder(tibbleDragSortingOrder);
  if (manager && _tibblesInHand->front()) manager->PlaySound(SoundOf(_tibblesInHand->front()->Type()));
  hand->AddTibbles(_tibblesInHand);
}

void TibbleContainer::OnDrag(engine::PointerEventData& event) {
  Hand* hand = Hand::Instance();
  engine::Camera* camera = _camera.get();
  if (!hand || !camera) return;
  const glm::vec3 world = camera->ScreenToWorldPoint({event.position.x, event.position.y, kPointerDistance});
  // Depth is forced to 0, so the hand moves only in the plane of the board whatever the conversion
  // returns.
  hand->node().SetWorldPosition({world.x, world.y, 0.0f});
}

void TibbleContainer::OnDrop(engine::PointerEventData& /*event*/) {
  Hand* hand = Hand::Instance();
  if (!hand || !hand->HasTibbles()) return;
  LevelManager* manager = LevelManager::Instance();
  if (manager) manager->StopPlaySound();
  const auto carried = hand->Tibbles();
  Tibble* first = carried->front().get();
  const CharacterType kind = first ? first->Type() : CharacterType::None;
  const int count = static_cast<int>(_tibbles.size() + carried->size());
  // The red flash is for a wrong kind alone, so the run must otherwise fit. With room for 4, one
  // creature over three of another kind flashes (4 fits); two over three do not (5) and are
  // refused by AddTibble below.
  if (!_tibbles.empty() && _tibbles.back() && _tibbles.back()->Type() != kind && count <= maxTibbleCount) {
    _tibbles.back()->ColorPing(kMismatchRed, kMismatchPingTime);
    for (const auto& tibble : *carried)
      if (tibble) tibble->ColorPing(kMismatchRed, kMismatchPingTime);
    if (manager) manager->OnDropRefused(true);
    hand->SendTibblesBack();
    return;
  }
  if (IsFull()) {
    if (manager) manager->OnDropRefused(false);
    hand->SendTibblesBack();
    return;
  }
  // Read before AddTibble, whose Setup call makes this container the owner; afterwards the source
  // could no longer be told.
  TibbleContainer* source = first ? first->TibbleContainer() : nullptr;
  const int moved = static_cast<int>(carried->size());
  if (AddTibble(carried)) {
    // The hand has to let go of the landed run, or OnEndDrag on the source would still find it
    // there and send it back.
    hand->ClearTibbles();
    if (manager) manager->OnRunLanded(source, this, moved);
  } else {
    if (manager) manager->OnDropRefused(false);
    hand->SendTibblesBack();
  }
}

void TibbleContainer::OnEndDrag(engine::PointerEventData& /*event*/) {
  Hand* hand = Hand::Instance();
  // Compares list objects, not contents: only the container that lifted the run may return it, and
  // only while the hand still holds it.
  if (!hand || !hand->HasTibbles() || !_tibblesInHand || hand->Tibbles() != _tibblesInHand) return;
  if (LevelManager* manager = LevelManager::Instance()) manager->StopPlaySound();
  hand->SendTibblesBack();
}

bool TibbleContainer::AddTibble(const std::shared_ptr<TibbleList>& tibbles) {
  if (!tibbles) return false;
  // All or nothing, checked before any change: 3 held and 2 arriving make 5, over a capacity of 4,
  // so the stack stays as it was. Kinds are not compared here; OnDrop does that.
  if (static_cast<int>(_tibbles.size() + tibbles->size()) > maxTibbleCount) return false;
  for (const auto& tibble : *tibbles)
    if (tibble) tibble->SetSortingOrder(-1);
  for (const auto& tibble : *tibbles) {
    if (!tibble) continue;
    _tibbles.push_back(tibble);
    // The creature is already in the stack, so its slot is the size less one: the third to arrive
    // takes slot 2.
    tibble->Setup(this, SlotPosition(_tibbles.size() - 1));
  }
  // Checked only after the whole run is in, so the level manager hears of a filled container once
  // per landing.
  if (IsFull()) BecomeFull();
  SetPointerBlocking(true);
  return true;
}

void TibbleContainer::BecomeFull() {
  if (fullGlow) fullGlow->SetActive(true);
  if (LevelManager* manager = LevelManager::Instance()) manager->OnContainerReady();
  OnModeChange();
  // Undo can empty a full container and a later move fill it again: subscribe only once.
  if (_followsModeChange) return;
  _followsModeChange = true;
  PlayMode::Get().OnSideChange().Subscribe(*this, [this](GameModeType) {
    if (IsFull()) OnModeChange();
  });
}

void TibbleContainer::GiveBack(int count, TibbleContainer& to) {
  // Taken before the pops, since only a change from full to not full should stop the glow and the
  // loop.
  const bool wasFull = IsFull();
  for (int i = 0; i < count && !_tibbles.empty(); ++i) {
    engine::Ref<Tibble> tibble = _tibbles.back();
    _tibbles.pop_back();
    if (!tibble) continue;
    // Popping from the top turns the run round again, undoing the turn made by the drag and
    // landing. Capacity and kind are not checked, so the count must be that of the landing being
    // undone.
    to._tibbles.push_back(tibble);
    tibble->SetSortingOrder(-1);
    tibble->Setup(&to, to.SlotPosition(to._tibbles.size() - 1));
  }
  if (wasFull && !IsFull()) {
    if (fullGlow) fullGlow->SetActive(false);
    if (engine::AudioPlayer* player = audioSource.get()) player->Stop();
  }
}

void TibbleContainer::OnModeChange() {
  engine::AudioPlayer* player = audioSource.get();
  if (!player || _tibbles.empty() || !_tibbles.back()) return;
  // All creatures of a full container share a kind, so the top one is enough to choose the loop.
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
          player->Stop();
          // Volume is restored after the stop, so the fade is not heard jumping back and the next
          // loop does not start silent.
          player->SetVolume(1.0f);
        }
      });
}

}  // namespace Scripts::Game::Sorting
