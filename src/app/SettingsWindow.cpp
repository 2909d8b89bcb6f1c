#include "app/SettingsWindow.h"

#include "app/Saves.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Slider.h"
#include "stage/GameModeButton.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

void SettingsWindow::Show(bool /*canGoToMenu*/) {
  WindowCore::Show();
  Map* map = Map::Instance();
  GameplayLocation* location = map ? map->CurrentLocation() : nullptr;
  if (engine::Node* button = _goToMenuButton.get())
    button->SetActive(location && location->Mode() == GameModeType::Sorting);
}

void SettingsWindow::LoadSettings() {
  if (auto* slider = _musicVolume.get()) slider->SetValue(Saves::MusicVolume());
  if (auto* slider = _rotatationSensitive.get()) slider->SetValue(Saves::RotationSensitive());
  engine::AudioListener::SetVolume(Saves::MusicVolume());
}

void SettingsWindow::UpdateMusicVolume() {
  if (auto* slider = _musicVolume.get()) {
    Saves::SetMusicVolume(slider->value());
    engine::AudioListener::SetVolume(slider->value());
  }
}

void SettingsWindow::UpdateRotationSensitive() {
  if (auto* slider = _rotatationSensitive.get()) Saves::SetRotationSensitive(slider->value());
}

void SettingsWindow::GoToMenu() {
  if (Map* map = Map::Instance()) map->LoadLocation(GameModeType::Music);
  if (GameModeButton* button = GameModeButton::Instance()) button->Redraw();
  Hide();
}
