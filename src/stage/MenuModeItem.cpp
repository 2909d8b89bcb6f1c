#include "stage/MenuModeItem.h"

#include "analytics/GameAnalytics.h"
#include "app/GameWindow.h"
#include "app/Interface.h"
#include "app/PlayMode.h"
#include "stage/Map.h"

void MenuModeItem::Awake() {
  if (_selectOnAwake) Select();
}

void MenuModeItem::Select() {
  Interface* ui = Interface::Instance();
  MenuWindow* menuWindow = ui ? ui->Windows().Menu.get() : nullptr;
  if (menuWindow) menuWindow->SetGameMode(_mode);
  // A stage entered from the menu starts on its own side: Scary on the scary side, every other
  // mode on the cute one (Music then loads the cute stage), whatever side was left before.
  PlayMode& playMode = PlayMode::Get();
  if (const bool cute = _mode != GameModeType::Scary; playMode.IsCuteSide() != cute) {
    playMode.SetCuteSide(cute);
    playMode.OnSideChange().Invoke(playMode.Side());
  }
  GameAnalytics::OnStartGame(_mode);
  if (Map* map = Map::Instance()) map->LoadLocation(_mode);
  if (!ui) return;
  if (MenuWindow* menu = ui->Windows().Menu.get()) menu->Hide();
  if (GameWindow* game = ui->Windows().Game.get()) game->Show();
}
