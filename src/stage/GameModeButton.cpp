#include "stage/GameModeButton.h"

#include <vector>

#include "analytics/GameAnalytics.h"
#include "app/UiSounds.h"
#include "platform/audio/AudioSystem.h"
#include "stage/CellItem.h"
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
  PlayMode& playMode = PlayMode::Get();
  const GameModeType menuMode = playMode.MenuMode();
  // The switch stands on the side of the stage that is loaded, so the game window coming back
  // (from the puzzle cube) finds it where it was. With no stage loaded, the Scary menu mode plays
  // the scary stage throughout (scary bars, scary figures) and every other mode starts cute.
  const std::optional<GameModeType> location = playMode.LocationMode();
  const bool cute = location ? *location != GameModeType::Scary : menuMode != GameModeType::Scary;
  const bool changed = cute != playMode.IsCuteSide();
  playMode.SetCuteSide(cute);
  if (engine::Node* holder = _holder.get())
    holder->SetActive(menuMode == GameModeType::Creative || menuMode == GameModeType::Music);
  Redraw();
  // Whatever already shows the side (pad icons, tinted controls) follows it.
  if (changed) OnModeChange().Invoke(GameMode());
}

void GameModeButton::Redraw() {
  const bool cute = IsCuteMode();
  if (engine::Node* panel = _cuteModePanel.get()) panel->SetActive(cute);
  if (engine::Node* panel = _scaryModePanel.get()) panel->SetActive(!cute);
}

void GameModeButton::Click() {
  PlayMode& playMode = PlayMode::Get();
  playMode.SetCuteSide(!playMode.IsCuteSide());
  GameAnalytics::OnSideFlipped(playMode.MenuMode(), GameMode());
  UiSounds::Play("Switch");
  Map* map = Map::Instance();
  GameplayLocation* location = map ? map->CurrentLocation() : nullptr;
  if (location && location->Mode() == GameModeType::Sorting) {
    OnModeChange().Invoke(GameMode());
    Redraw();
    return;
  }
  // Remember which item stands on which cell, load the other side, and place them again. The
  // band hands over on one sample: the old sounds fade out where the new side's first bar starts,
  // with neither a hole nor a cut.
  std::vector<engine::Ref<CellItem>> carried;
  for (CharacterCell* cell : ActiveCells(location))
    carried.emplace_back(cell->CurrentCharacter() ? cell->PadItem() : nullptr);
  const int64_t handOver = engine::AudioSystem::Get().now();
  if (location) location->HandOver(handOver);
  if (map) map->LoadLocation(GameMode());
  GameplayLocation* next = map ? map->CurrentLocation() : nullptr;
  const std::vector<CharacterCell*> cells = ActiveCells(next);
  bool band = false;
  for (size_t i = 0; i < cells.size() && i < carried.size(); ++i) {
    if (CellItem* item = carried[i].get()) {
      cells[i]->SetCharacter(item, GameMode());
      band = true;
    }
  }
  if (next && band) next->ContinueFrom(handOver);
  Redraw();
  OnModeChange().Invoke(GameMode());
}
