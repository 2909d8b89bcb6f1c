/*
 * Keeps one pad item's look and behaviour in step with the menu mode, the player's progress and
 * its recording. Refresh copies the catalogue row of the current mode, and the lock panel, the
 * "new" mark, the icon and the take's kind are then worked out from that copy. A press either
 * hands the item to the pad for dragging or opens the recorder, whose take comes back through
 * SetCustomAudio. UseItem and ResetItem switch between the used and resting looks. Stored takes
 * are loaded by a routine, so the audio arrives some time after the item is enabled or the mode
 * changes.
 */
#include "pad/SoundPadItem.h"

#include <algorithm>

#include "app/PlayMode.h"
#include "app/Progress.h"
#include "app/TakeStore.h"
#include "app/UiSounds.h"
#include "pad/PadRecorder.h"
#include "pad/SoundPad.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorFilter.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace {

// Seconds under which a press and release on a recording item count as a tap, which opens the
// recorder.
constexpr double kTapSeconds = 0.1;
constexpr float kGreyIcon = 0.5f;
constexpr float kGreyBackgroundAlpha = 0.6f;

GameModeType MenuMode() { return PlayMode::Get().MenuMode(); }

// The pad the item sits in.
SoundPad* PadOf(const SoundPadItem& item) { return item.node().GetComponentInParent<SoundPad>(true); }

PadRecorder* RecorderOf(const SoundPadItem& item) {
  SoundPad* pad = PadOf(item);
  return pad ? pad->Recorder() : nullptr;
}

double RealTime() { return engine::Runtime::Get().time().realtimeSinceStartup(); }

}  // namespace

// --- state ---

bool SoundPadItem::Unlocked() const {
  const Configuration::CharacterDataPreset* info = Info();
  // An item without a catalogue row counts as unlocked, as does one that is not locked on start;
  // progress is asked only for the rest.
  if (!info || !info->LockedOnStart) return true;
  return Progress::Get().IsUnlocked(info->Mode, info->Type);
}

// Changes the stored progress only; the panel and the mark are not redrawn here. Without a
// catalogue row it does nothing.
void SoundPadItem::SetUnlocked(bool value) {
  const Configuration::CharacterDataPreset* info = Info();
  if (!info) return;
  Progress::Get().SetUnlocked(info->Mode, info->Type, value);
}

bool SoundPadItem::_recrodItem() const {
  const GameModeType mode = MenuMode();
  if (mode == GameModeType::Creative) return true;
  return mode == GameModeType::Music && canRecording;
}

// --- lifecycle ---

void SoundPadItem::Awake() {
  _colorFilters.clear();
  for (engine::ColorFilter* filter : node().GetComponentsInChildren<engine::ColorFilter>(true))
    _colorFilters.emplace_back(filter);
  _backgroundAlpha.Reset(node().GetComponent<engine::CanvasGroup>());
  PlayMode::Get().OnSideChange().Subscribe(*this, [this](GameModeType) { OnModeChanged(); });
  // A reward or a cleared cube shows on the item at once.
  Progress::Get().OnUnlocked().Subscribe(*this, [this](::CharacterType kind, GameModeType) {
    // The event's mode is not compared: both updates read the state afresh for the current row, so
    // an unlock in another mode changes nothing shown here.
    if (kind != _characterType) return;
    UpdateLockedPanel();
    UpdateNewMark();
  });
}

void SoundPadItem::OnEnable() {
  // Must come before UseItem: clearing the "new" mark needs the row, and Refresh repaints the
  // first icon at full alpha, which would undo the used look.
  Refresh();
  // Back on a stage whose cell still holds this item's character (after the puzzle cube), the
  // item stays used; anywhere else it starts at rest.
  if (_used && StandsOnStage()) {
    UseItem();
  } else {
    ResetItem();
  }
  LoadExistingRecording(false);
}

bool SoundPadItem::StandsOnStage() const {
  Map* map = Map::Instance();
  GameplayLocation* location = map ? map->CurrentLocation() : nullptr;
  if (!location) return false;
  const auto& cells = location->Cells();
  return std::any_of(cells.begin(), cells.end(), [this](const CharacterCell* cell) {
    return cell && cell->PadItem() == this && cell->CurrentCharacter();
  });
}

void SoundPadItem::Refresh() {
  if (engine::UiImage* plate = backPlace.get()) plate->sprite = RestBack();
  // Emptied first, so a mode without a row for this kind does not keep the previous mode's. The
  // updates below read the row and must follow it.
  _info.reset();
  if (auto catalogue = Configuration::Data()) {
    if (const auto* row = catalogue->GetCharacterInfo(MenuMode(), _characterType)) _info = *row;
  }
  UpdateRecordingStatus();
  UpdateLockedPanel();
  UpdateNewMark();
  SetRenderer();
}

void SoundPadItem::OnModeChanged() {
  Refresh();
  // Refresh has just put back the resting background and an opaque icon, so a used item gets its
  // used look again here.
  SetFirstBackground(_used ? dragSprite : RestBack());
  if (_used) SetFirstIconAlpha(usedItemAlpha);
  LoadExistingRecording(true);
}

void SoundPadItem::LoadExistingRecording(bool fromModeChange) {
  if (!node().activeSelf() || !node().activeInHierarchy() || !_recrodItem()) return;
  if (!RecorderOf(*this) || !TakeStore::Has(MenuMode(), TakeKind())) return;
  StartRoutine(LoadTake(fromModeChange));
}

engine::Routine SoundPadItem::LoadTake(bool fromModeChange) {
  // Taken before the wait, since the menu mode may change during it; the error line then still
  // names the mode that was asked for.
  const GameModeType mode = MenuMode();
  auto request = TakeStore::Load(mode, TakeKind());
  co_await engine::AudioLoader::Wait(request);
  if (!request->succeeded()) {
    // A failed load is only logged: the audio held before and the icon stay as they were.
    engine::DebugLog("Error loading audio: " + request->error() + " | " + TakeStore::PathOf(mode, TakeKind()).string());
    co_return;
  }
  std::shared_ptr<engine::SoundClip> clip = request->clip();
  _customAudio = clip;
  if (engine::Toggle* toggle = _hasRecording.get()) toggle->SetIsOnWithoutNotify(clip != nullptr);
  SetFirstIconGrey(clip ? 1.0f : kGreyIcon);
  if (fromModeChange && _used) SetFirstIconAlpha(usedItemAlpha);
}

// --- the player's actions ---

void SoundPadItem::StartDrag() {
  if (_used || !Unlocked()) return;
  // A recording item with nothing recorded has nothing to place, so the press opens the recorder
  // and no drag starts.
  if (_recrodItem() && !_customAudio) {
    StartAudioRecording();
    return;
  }
  SoundPad* pad = PadOf(*this);
  // The pad drags one item at a time; a press on another item meanwhile is ignored.
  if (pad && pad->SelectedItem() && pad->SelectedItem() != this) return;
  _startDragTime = RealTime();
  ActiveDragPanel(true);
  ChangeColor(false);
  SetFirstBackground(dragSprite);
  if (pad) pad->StartDragItem(this);
  UiSounds::Play("PadPress");
}

// With the 0.1 s limit, a release 0.06 s after the drag began opens the recorder, while one after
// 0.25 s does not. The drag panel is not hidden here; ResetItem and UseItem do that.
void SoundPadItem::StopDrag() {
  SetFirstBackground(_used ? dragSprite : RestBack());
  if (Unlocked() && _recrodItem() && RealTime() - _startDragTime < kTapSeconds) StartAudioRecording();
}

void SoundPadItem::StartAudioRecording() {
  // Opening the recorder is enough to clear the mark, even if no take is made.
  ClearNew();
  if (PadRecorder* recorder = RecorderOf(*this)) {
    // The callback may run after the item is gone, so it holds a reference and checks it instead
    // of capturing a bare pointer.
    engine::Ref<SoundPadItem> self(this);
    recorder->Show(TakeKind(), [self](std::shared_ptr<engine::SoundClip> take) {
      if (SoundPadItem* item = self.get()) item->SetCustomAudio(std::move(take));
    });
  }
}

// A null take is accepted: the toggle goes off, a recording item's icon turns grey and its next
// press opens the recorder again.
void SoundPadItem::SetCustomAudio(std::shared_ptr<engine::SoundClip> audio) {
  _customAudio = std::move(audio);
  UpdateRecordingStatus();
}

void SoundPadItem::UnlockClick() {
  UiSounds::Play("Locked");
  if (SoundPad* pad = PadOf(*this)) pad->OnUnlockClick().Invoke(this);
}

// --- visual states ---

void SoundPadItem::UpdateLockedPanel() {
  const bool unlocked = Unlocked();
  if (engine::Node* panel = _lockedPanel.get()) panel->SetActive(!unlocked);
  // Moves a locked item behind its siblings, matching the pad's order. Unlocking does not move it
  // back; that is left to the pad's Sort.
  if (!unlocked) node().SetAsLastSibling();
}

bool SoundPadItem::IsNew() const {
  const Configuration::CharacterDataPreset* info = Info();
  // Requiring a lock on start keeps the mark off characters that were available from the
  // beginning.
  return info && info->LockedOnStart && Unlocked() && Progress::Get().IsNew(info->Mode, info->Type);
}

void SoundPadItem::UpdateNewMark() {
  if (engine::Node* mark = _newMark.get()) mark->SetActive(IsNew());
}

void SoundPadItem::ClearNew() {
  const Configuration::CharacterDataPreset* info = Info();
  // Once the mark is cleared IsNew is false, so repeated calls leave the progress untouched.
  if (!info || !IsNew()) return;
  Progress::Get().ClearNew(info->Mode, info->Type);
  UpdateNewMark();
}

void SoundPadItem::ResetItem() {
  ChangeColor(false);
  ActiveDragPanel(false);
  // Relative to the panel's parent at this moment, which during a drag is the pad's top root
  // rather than its usual one.
  if (engine::Node* panel = _dragPanel.get()) panel->SetLocalPosition(glm::vec3(0.0f));
  SetFirstBackground(RestBack());
  SetFirstIconAlpha(1.0f);
  _used = false;
}

void SoundPadItem::UseItem() {
  ClearNew();
  SetFirstBackground(dragSprite);
  SetFirstIconAlpha(usedItemAlpha);
  // From here StartDrag refuses the item until ResetItem clears the flag.
  _used = true;
  ActiveDragPanel(false);
}

void SoundPadItem::ActiveDragPanel(bool active) {
  if (engine::Node* panel = _dragPanel.get()) panel->SetActive(active);
}

void SoundPadItem::SetSibling(int index, bool asLast) {
  if (asLast) {
    node().SetAsLastSibling();
  } else {
    node().SetSiblingIndex(index);
  }
}

void SoundPadItem::UpdateRecordingStatus() {
  const bool recordItem = _recrodItem();
  if (engine::Toggle* toggle = _hasRecording.get()) {
    toggle->node().SetActive(recordItem);
    toggle->SetIsOnWithoutNotify(_customAudio != nullptr);
  }
  // Only a recording item without a take is greyed; in a mode where the item plays its own sound
  // the icon is at full brightness.
  SetFirstIconGrey(recordItem && !_customAudio ? kGreyIcon : 1.0f);
}

void SoundPadItem::SetRenderer() {
  // Without a row the override becomes null, so the previous mode's icon does not linger.
  const auto icon = Info() ? Info()->Icon() : nullptr;
  for (const auto& image : _iconHolder)
    if (image) image->overrideSprite = icon;
}

void SoundPadItem::ChangeColor(bool toGrey) {
  for (const auto& filter : _colorFilters)
    if (filter) filter->SetEnabled(toGrey);
  if (engine::CanvasGroup* group = _backgroundAlpha.get()) group->alpha = toGrey ? kGreyBackgroundAlpha : 1.0f;
}

// Touches the first holder only; further entries keep their sprite.
void SoundPadItem::SetFirstBackground(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!_backgroundHolder.empty() && _backgroundHolder.front()) _backgroundHolder.front()->sprite = sprite;
}

void SoundPadItem::SetFirstIconAlpha(float alpha) {
  if (!_iconHolder.empty() && _iconHolder.front()) _iconHolder.front()->color.a = alpha;
}

void SoundPadItem::SetFirstIconGrey(float x) {
  if (!_iconHolder.empty() && _iconHolder.front()) _iconHolder.front()->color = glm::vec4(x, x, x, 1.0f);
}
