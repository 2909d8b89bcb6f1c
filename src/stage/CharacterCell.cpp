#include "stage/CharacterCell.h"

#include "app/Configuration.h"
#include "app/Format.h"
#include "app/PlayMode.h"
#include "platform/core/Tweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Templates.h"
#include "stage/CellItem.h"
#include "stage/Character.h"
#include "stage/WaitingCue.h"

namespace {
constexpr float kPopFrom = 0.35f;
constexpr float kPopSeconds = 0.38f;
}  // namespace

void CharacterCell::Awake() {
  if (engine::Node* body = _body.get()) _bodyRenderer.Reset(body->GetComponentInChildren<engine::MeshRenderer>(true));
  // Starts the cell from the same empty state that a later clearing leaves: unselected, body
  // shown, cue hidden.
  ResetCharacter();
}

void CharacterCell::SetSelected(bool value) {
  if (engine::MeshRenderer* renderer = _bodyRenderer.get()) {
    // Without a catalogue the tint stays as it was, but the highlight and the selected flag still
    // change.
    if (auto catalogue = Configuration::Data())
      renderer->SetMaterialColor(catalogue->GetCellColor(value, PlayMode::Get().Side()));
  }
  if (engine::Node* highlight = _highlight.get()) highlight->SetActive(value);
  _selected = value;
}

void CharacterCell::SetCharacter(CellItem* soundPadItem, bool rewardCharacter) {
  SetCharacter(soundPadItem, PlayMode::Get().Side(), rewardCharacter);
}

void CharacterCell::SetCharacter(CellItem* soundPadItem, GameModeType gameMode, bool rewardCharacter) {
  if (!soundPadItem) return;
  _padItem.Reset(soundPadItem);
  _currentCharacterType = soundPadItem->CharacterType();
  if (engine::Node* body = _body.get()) body->SetActive(false);
  const GameModeType folder =
      (gameMode == GameModeType::Creative || gameMode == GameModeType::Music) ? GameModeType::Cute : gameMode;
  // A missing template logs its line in Instantiate and leaves the cell without a character.
  engine::Node* instance = engine::Templates::Get().Instantiate(
      Format("Prefabs/Characters/{0}/{1}", folder, _currentCharacterType), _characterRoot.get());
  _currentCharacter.Reset(instance ? instance->GetComponent<Character>() : nullptr);
  if (Character* joined = _currentCharacter.get()) _onCharacterJoined.Invoke(*joined);
  if (!instance) {
    if (engine::Node* body = _body.get()) body->SetActive(true);
    return;
  }
  instance->SetLocalPosition(glm::vec3(0.0f));
  instance->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // It pops onto the cell: from small to a little larger than itself and settling.
  instance->SetLocalScale(glm::vec3(kPopFrom));
  engine::tweens::Scale(*instance, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
  Character* character = _currentCharacter.get();
  if (!character) return;
  if (rewardCharacter) character->SetAsRewardCharacter();
  character->Cell.Reset(this);
  if (soundPadItem->_recrodItem()) character->SetCustomSound(soundPadItem->CustomAudio());
  if (WaitingCue* cue = node().GetComponent<WaitingCue>(); cue && !character->HasPlayed()) cue->Show();
}

void CharacterCell::ResetCharacter() {
  SetSelected(false);
  if (engine::Node* body = _body.get()) body->SetActive(true);
  // Only the item of the character standing here goes back to the pad: an empty cell's last item
  // may stand on another cell by now, and freeing it would let the same character stand twice.
  if (CellItem* item = _padItem.get(); item && _currentCharacter.get()) item->ResetItem();
  if (Character* character = _currentCharacter.get()) {
    engine::Destroy(&character->node());
    if (engine::ParticleSystem* puff = _puff.get()) puff->Play();
  }
  _currentCharacter.Reset();
  if (WaitingCue* cue = node().GetComponent<WaitingCue>()) cue->Hide();
}
