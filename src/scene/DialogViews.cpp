#include "scene/DialogViews.h"

#include <functional>

#include "app/SettingsWindow.h"
#include "app/TutorialWindow.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "recording/AudioRecorderWindow.h"
#include "scene/RecorderView.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"

namespace {
// A close control in the card's top-right corner.
void CloseButton(engine::Node& card, const char* name, std::function<void()> close) {
  UiKit::Button(&card, name, Place::At({1, 1}, {64, 64}, {-18, -18}), "UI/Button", Theme::Primary(), "UI/Icons/Close",
                "", std::move(close));
}

template <class Window>
void CloseButton(engine::Node& card, const char* name, Window& window) {
  CloseButton(card, name, [&window] { window.Hide(); });
}
}  // namespace

void DialogViews::TutorialStep(engine::Node& card, int index, const char* picture, const char* text) {
  const float x = (static_cast<float>(index) - 1.0f) * 270.0f;
  auto& disc = UiKit::Image(&card, "Step" + std::to_string(index + 1), Place::At({0.5f, 0.5f}, {132, 132}, {x, 70}),
                            "UI/Button", index == 1 ? Theme::Accent() : Theme::Secondary());
  disc.raycastTarget = false;
  UiKit::Picture(&disc.node(), "Picture", Place::Fill(glm::vec4(26, 26, 26, 26)), picture, Theme::White());
  UiKit::Text(&card, "StepText" + std::to_string(index + 1), Place::At({0.5f, 0.5f}, {240, 100}, {x, -50}), text, 20,
              Theme::Ink());
}

TutorialWindow& DialogViews::BuildTutorial(engine::Node& canvas) {
  engine::Node* root = UiKit::Dialog(&canvas, "Tutorial", {880, 540}, "How to play");
  auto& window = root->AddComponent<TutorialWindow>();
  engine::Node& card = *root->Find("Card");
  TutorialStep(card, 0, "UI/Icons/Hand", "Drag a character onto a cell, or tap it, then tap a cell");
  TutorialStep(card, 1, "UI/Icons/Restart", "Everyone sings together at the start of each bar");
  TutorialStep(card, 2, "UI/Icons/Back", "Tap a character on the stage to send it back to the pad");
  auto& go = UiKit::Button(&card, "TutorialClose", Place::At({0.5f, 0}, {300, 78}, {0, 40}), "UI/Button", Theme::Good(),
                           "UI/Icons/Play", "Let's play!", nullptr);
  go.onClick.Subscribe(window, [&window] { window.Hide(); });
  root->SetActive(false);
  return window;
}

SettingsWindow& DialogViews::BuildSettings(engine::Node& canvas) {
  engine::Node* root = UiKit::Dialog(&canvas, "Settings", {640, 400}, "Settings");
  auto& window = root->AddComponent<SettingsWindow>();
  engine::Node& card = *root->Find("Card");
  // Rows from the card's left edge: an icon, then the caption over its slider.
  UiKit::Picture(&card, "VolumeIcon", Place::At({0, 0.5f}, {52, 52}, {48, 92}), "UI/Icons/Volume", Theme::Ink());
  UiKit::Text(&card, "VolumeLabel", Place::At({0, 0.5f}, {420, 36}, {126, 118}), "Music volume", 24, Theme::Ink(),
              engine::TextAlign::Left, true);
  auto& volume = UiKit::Slider(&card, "MusicVolume", Place::At({0, 0.5f}, {430, 30}, {136, 78}),
                               [&window](float) { window.UpdateMusicVolume(); });
  UiKit::Picture(&card, "RotationIcon", Place::At({0, 0.5f}, {52, 52}, {48, -18}), "UI/Icons/Switch", Theme::Ink());
  UiKit::Text(&card, "RotationLabel", Place::At({0, 0.5f}, {420, 36}, {126, 8}), "Cube rotation", 24, Theme::Ink(),
              engine::TextAlign::Left, true);
  auto& rotation = UiKit::Slider(&card, "RotationSensitive", Place::At({0, 0.5f}, {430, 30}, {136, -32}),
                                 [&window](float) { window.UpdateRotationSensitive(); });
  rotation.minValue = 0.1f;
  rotation.maxValue = 2.0f;
  auto& menu = UiKit::Button(&card, "GoToMenuButton", Place::At({0.5f, 0}, {340, 72}, {0, 34}), "UI/Button",
                             Theme::Secondary(), "UI/Icons/Back", "Back to the stage", nullptr);
  menu.onClick.Subscribe(window, [&window] { window.GoToMenu(); });
  CloseButton(card, "SettingsClose", window);
  window._musicVolume.Reset(&volume);
  window._rotatationSensitive.Reset(&rotation);
  window._goToMenuButton.Reset(&menu.node());
  root->SetActive(false);
  return window;
}

AudioRecorderWindow& DialogViews::BuildRecorder(engine::Node& canvas) { return RecorderView::Build(canvas); }
