#include "app/SettingsWindow.h"

#include "app/PlayMode.h"
#include "app/Saves.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Slider.h"

void SettingsWindow::Show(bool /*canGoToMenu*/) {
  WindowCore::Show();
  if (engine::Node* button = _goToMenuButton.get())
    button->SetActive(PlayMode::Get().LocationMode() == GameModeType::Sorting);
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
  _onGoToMenu.Invoke();
  Hide();
}
