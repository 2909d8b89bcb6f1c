/*
 * Connects the settings controls to Saves, the audio listener and the renderer. LoadSettings()
 * pushes the saved values into the controls and the engine; the Update methods and SelectQuality()
 * carry a player's change the other way. Leaving for the menu and a changed sharing choice are
 * announced as events for outside listeners. The control references are tested before use, so a
 * window that lacks some of them still serves the rest.
 */
#include "app/SettingsWindow.h"

#include "app/PlayMode.h"
#include "app/Saves.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace {
std::string QualityNote(SettingsWindow::Quality shown, const engine::Renderer* renderer) {
  using Quality = SettingsWindow::Quality;
  switch (shown) {
    case Quality::Low:
      return "Faster: plainer edges, softer shadows";
    case Quality::High:
      return "Smoothest edges and shadows";
    case Quality::Auto:
      break;
  }
  // Auto is described by the level the renderer actually uses, so without a working renderer the
  // note names none.
  if (!renderer || !renderer->ok()) return "Suits this device";
  return renderer->quality().level == Quality::Low ? "Suits this device: low here" : "Suits this device: high here";
}
}  // namespace

void SettingsWindow::Show(bool /*canGoToMenu*/) {
  WindowCore::Show();
  if (engine::Node* button = _goToMenuButton.get())
    button->SetActive(PlayMode::Get().LocationMode() == GameModeType::Sorting);
}

void SettingsWindow::LoadSettings() {
  if (auto* slider = _musicVolume.get()) slider->SetValue(Saves::MusicVolume());
  if (auto* slider = _rotatationSensitive.get()) slider->SetValue(Saves::RotationSensitive());
  // Applied from the saved value, so the volume is set even when there is no slider.
  engine::AudioListener::SetVolume(Saves::MusicVolume());
  // The saved quality, unless this run was started with one of its own.
  engine::Renderer* renderer = engine::Renderer::Get();
  // Compares the level asked for, not the one in use, so an unchanged choice does not set the
  // renderer again.
  if (renderer && !renderer->qualityFromCommandLine() && renderer->askedQuality() != Saves::DrawingQuality())
    renderer->SetQuality(Saves::DrawingQuality());
  ShowQuality();
  if (auto* toggle = _shareData.get()) toggle->SetIsOnWithoutNotify(Saves::ShareAnalytics());
}

void SettingsWindow::UpdateShareData() {
  const auto* toggle = _shareData.get();
  // An unchanged toggle raises no event, so listeners hear of real changes only.
  if (!toggle || toggle->isOn() == Saves::ShareAnalytics()) return;
  Saves::SetShareAnalytics(toggle->isOn());
  _onShareDataChanged.Invoke(toggle->isOn());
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

void SettingsWindow::SelectQuality(Quality quality) {
  Saves::SetDrawingQuality(quality);
  if (engine::Renderer* renderer = engine::Renderer::Get(); renderer && renderer->askedQuality() != quality)
    renderer->SetQuality(quality);
  ShowQuality();
}

SettingsWindow::Quality SettingsWindow::ShownQuality() const {
  const engine::Renderer* renderer = engine::Renderer::Get();
  return renderer ? renderer->askedQuality() : Saves::DrawingQuality();
}

void SettingsWindow::ShowQuality() {
  const Quality shown = ShownQuality();
  // The index is cast to the level, so the plates must follow the order of the enumeration.
  for (size_t i = 0; i < _qualityOptions.size(); ++i) {
    if (engine::UiImage* plate = _qualityOptions[i].get())
      plate->color = static_cast<Quality>(i) == shown ? _qualitySelectedColor : _qualityIdleColor;
  }
  if (engine::Label* note = _qualityNote.get()) note->SetText(QualityNote(shown, engine::Renderer::Get()));
}

void SettingsWindow::GoToMenu() {
  _onGoToMenu.Invoke();
  Hide();
}
