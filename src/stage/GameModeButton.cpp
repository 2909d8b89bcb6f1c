#include "stage/GameModeButton.h"

#include <vector>

#include "app/Interface.h"
#include "app/MenuWindow.h"
#include "pad/SoundPadItem.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace {

std::vector<CharacterCell*> ActiveCells(GameplayLocation* location) {
  if (!location) return {};
  return location->node().GetComponentsInChildren<CharacterCell>(false);
}

}  // namespace

void GameModeButton::OnEnable() {
  _isCuteMode = true;
  Interface* ui = Interface::Instance();
  MenuWindow* menu = ui ? ui->Windows().Menu.get() : nullptr;
  const GameModeType menuMode = menu ? menu->GameMode : GameModeType::Cute;
  if (engine::Node* holder = _holder.get())
    holder->SetActive(menuMode == GameModeType::Creative || menuMode == GameModeType::Music);
  Redraw();
}

void GameModeButton::Redraw() {
  if (engine::Node* cute = _cuteModePanel.get()) cute->SetActive(_isCuteMode);
  if (engine::Node* scary = _scaryModePanel.get()) scary->SetActive(!_isCuteMode);
}

void GameModeButton::Click() {
  _isCuteMode = !_isCuteMode;
  Map* map = Map::Instance();
  GameplayLocation* location = map ? map->CurrentLocation() : nullptr;
  if (location && location->Mode() == GameModeType::Sorting) {
    _onModeChange.Invoke(GameMode());
    Redraw();
    return;
  }
  // Remember which item stands on which cell, load the other side, and place them again.
  std::vector<engine::Ref<SoundPadItem>> carried;
  for (CharacterCell* cell : ActiveCells(location))
    carried.emplace_back(cell->CurrentCharacter() ? cell->PadItem() : nullptr);
  if (map) map->LoadLocation(GameMode());
  const std::vector<CharacterCell*> cells = ActiveCells(map ? map->CurrentLocation() : nullptr);
  for (size_t i = 0; i < cells.size() && i < carried.size(); ++i) {
    if (SoundPadItem* item = carried[i].get()) cells[i]->SetCharacter(item, GameMode());
  }
  Redraw();
  _onModeChange.Invoke(GameMode());
}
