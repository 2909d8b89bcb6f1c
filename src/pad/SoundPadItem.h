#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/Configuration.h"
#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "stage/CellItem.h"

namespace engine {
class UiImage;
class Toggle;
class ColorFilter;
class CanvasGroup;
class SoundClip;
struct Sprite;
}  // namespace engine

// One entry of the sound pad: a character kind with its unlock flag, its used state, its
// recording (for record items) and the visuals of all these states.
class SoundPadItem : public CellItem {
 public:
  // --- designer-set ---
  ::CharacterType _characterType = ::CharacterType::None;
  bool canRecording = false;
  engine::Ref<engine::Node> _dragPanel;  // the floating copy shown while dragging
  engine::Ref<engine::Node> _lockedPanel;
  engine::Ref<engine::Node> _newMark;  // shown on a character won and not yet played
  std::vector<engine::Ref<engine::UiImage>> _backgroundHolder;
  std::vector<engine::Ref<engine::UiImage>> _iconHolder;
  engine::Ref<engine::Toggle> _hasRecording;
  engine::Ref<engine::UiImage> backPlace;
  std::shared_ptr<engine::Sprite> recordBack;
  std::shared_ptr<engine::Sprite> baseBack;
  std::shared_ptr<engine::Sprite> dragSprite;
  float usedItemAlpha = 0.5f;
  int _startSiblingIndex = 0;

  // --- read-only views ---
  bool CanRecording() const { return canRecording; }
  int StartSiblingIndex() const { return _startSiblingIndex; }
  engine::Node* DragPanel() const { return _dragPanel.get(); }
  ::CharacterType CharacterType() const override { return _characterType; }
  bool Used() const { return _used; }
  // The catalogue row for the current menu mode; null when the catalogue has none.
  const Configuration::CharacterDataPreset* Info() const { return _info ? &*_info : nullptr; }
  const std::shared_ptr<engine::SoundClip>& CustomAudio() const override { return _customAudio; }

  // Read from the catalogue row and the player's progress on every call.
  bool Unlocked() const;
  void SetUnlocked(bool value);
  // The item plays the player's recording: every item in Creative, the recording slots in Music.
  bool _recrodItem() const override;

  void StartDrag();
  void StopDrag();
  void StartAudioRecording();
  void SetCustomAudio(std::shared_ptr<engine::SoundClip> audio);
  void UnlockClick();
  void UpdateLockedPanel();
  // Won (once locked, unlocked now) and not yet placed or recorded: the item shows its mark.
  bool IsNew() const;
  void ResetItem() override;
  void UseItem();
  void ActiveDragPanel(bool active);
  void SetSibling(int index, bool asLast);

  void Awake() override;
  void OnEnable() override;

 private:
  void Refresh();
  bool StandsOnStage() const;
  void OnModeChanged();
  void LoadExistingRecording(bool fromModeChange);
  engine::Routine LoadTake(bool fromModeChange);
  // The kind the item's takes are stored under.
  ::CharacterType TakeKind() const { return Info() ? Info()->Type : _characterType; }
  void UpdateRecordingStatus();
  void UpdateNewMark();
  // The player has used the item: its "new" mark goes, for good.
  void ClearNew();
  void SetRenderer();
  void ChangeColor(bool toGrey);
  void SetFirstBackground(const std::shared_ptr<engine::Sprite>& sprite);
  void SetFirstIconAlpha(float alpha);
  void SetFirstIconGrey(float x);
  const std::shared_ptr<engine::Sprite>& RestBack() const { return canRecording ? recordBack : baseBack; }

  bool _used = false;
  std::optional<Configuration::CharacterDataPreset> _info;
  std::shared_ptr<engine::SoundClip> _customAudio;
  std::vector<engine::Ref<engine::ColorFilter>> _colorFilters;
  engine::Ref<engine::CanvasGroup> _backgroundAlpha;
  double _startDragTime = 0.0;
};
