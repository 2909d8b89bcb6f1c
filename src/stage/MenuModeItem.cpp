#include "stage/MenuModeItem.h"

#include "analytics/GameAnalytics.h"
#include "app/GameWindow.h"
#include "app/Interface.h"
#include "stage/Map.h"

void MenuModeItem::Awake() {
  if (_selectOnAwake) Select();
}

void MenuModeItem::Select() {
  Interface* ui = Interface::Instance();
  MenuWindow* menuWindow = ui ? ui->Windows().Menu.get() : nullptr;
  if (menuWindow) menuWindow->SetGameMode(_mode);
  GameAnalytics::OnStartGame(_mode);
  if (Map* map = Map::Instance()) map->LoadLocation(_mode);
  if (!ui) return;
  if (MenuWindow* menu = ui->Windows().Menu.get()) menu->Hide();
  if (GameWindow* game = ui->Windows().Game.get()) game->Show();
}
