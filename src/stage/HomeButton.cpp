#include "stage/HomeButton.h"

#include "app/GameWindow.h"
#include "app/Interface.h"
#include "app/MenuWindow.h"
#include "stage/BackgroundManager.h"
#include "stage/GameModeButton.h"
#include "stage/Map.h"

void HomeButton::Click() {
  if (Map* map = Map::Instance()) map->UnloadLocation();
  if (BackgroundManager* background = BackgroundManager::Instance()) background->ClearBackground();
  // The switch goes back to its cute side each time its node is enabled; cycling it here, while
  // the game window is still open, means the next menu choice starts from the cute side, the
  // side the switch will show.
  if (GameModeButton* modeSwitch = GameModeButton::Instance()) {
    engine::Node& switchNode = modeSwitch->node();
    if (switchNode.activeInHierarchy()) {
      switchNode.SetActive(false);
      switchNode.SetActive(true);
    }
  }
  Interface* ui = Interface::Instance();
  if (!ui) return;
  if (GameWindow* game = ui->Windows().Game.get()) game->Hide();
  if (MenuWindow* menu = ui->Windows().Menu.get()) menu->Show();
}
