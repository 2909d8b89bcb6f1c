#pragma once

#include <array>
#include <glm/glm.hpp>

#include "app/WindowCore.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/render/RenderQuality.h"

namespace engine {
class Label;
class Slider;
class Node;
class Toggle;
class UiImage;
}  // namespace engine

// The settings: music volume, the puzzle cube's rotation sensitivity, the picture quality and,
// in the sorting puzzle only, a button back to the stage.
class SettingsWindow : public WindowCore {
 public:
  using Quality = engine::RenderQuality::Level;

  engine::Ref<engine::Slider> _musicVolume;
  engine::Ref<engine::Slider> _rotatationSensitive;
  engine::Ref<engine::Node> _goToMenuButton;
  engine::Ref<engine::Toggle> _shareData;  // "Share anonymous play data"
  // The picture-quality choice: one plate per level (Auto, Low, High, in that order), the chosen
  // one in the selected colour, and a line that says what the choice means.
  std::array<engine::Ref<engine::UiImage>, 3> _qualityOptions;
  engine::Ref<engine::Label> _qualityNote;
  glm::vec4 _qualitySelectedColor{1.0f};
  glm::vec4 _qualityIdleColor{1.0f};

  // Opens the window; the go-to-menu button shows exactly when the current location is the
  // sorting puzzle (the argument does not change that).
  void Show(bool canGoToMenu);
  using WindowCore::Show;

  void LoadSettings();
  void UpdateMusicVolume();
  void UpdateRotationSensitive();
  // Saves the picture quality and draws with it from the next frame on.
  void SelectQuality(Quality quality);
  // The quality the window shows as chosen: the renderer's (it may have been fixed on the
  // command line for this run), or the saved one when nothing is drawn.
  Quality ShownQuality() const;
  // Leaves the sorting puzzle for the Music stage. The stage lives above this window: the scene
  // description subscribes the map to OnGoToMenu, which loads the stage and redraws its switch.
  void GoToMenu();
  engine::Event<>& OnGoToMenu() { return _onGoToMenu; }
  // Saves the toggle's "Share anonymous play data" and tells the analytics (wired by the scene
  // description to OnShareDataChanged, as analytics sits above this window).
  void UpdateShareData();
  engine::Event<bool>& OnShareDataChanged() { return _onShareDataChanged; }

 private:
  void ShowQuality();

  engine::Event<> _onGoToMenu;
  engine::Event<bool> _onShareDataChanged;
};
