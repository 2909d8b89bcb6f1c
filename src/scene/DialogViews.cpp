/*
 * Builds the tutorial and settings dialogs in code and passes the recorder on to its own view.
 * Each builder here makes a dialog root, adds the window component to it, fills the card with
 * controls whose clicks call that window, and hands the window references to the controls it works
 * with. The root is switched off last, so a dialog stays hidden until something activates it. The
 * rows of the settings card are placed by fixed offsets from its left edge and middle, so moving
 * one means checking its neighbours.
 */
#include "scene/DialogViews.h"

#include <functional>
#include <iterator>

#include "app/SettingsWindow.h"
#include "app/TutorialWindow.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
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

// Fits any window type with a Hide method. The window is captured by reference; it sits on the
// dialog root above the card, so button and window belong to the same tree.
template <class Window>
void CloseButton(engine::Node& card, const char* name, Window& window) {
  CloseButton(card, name, [&window] { window.Hide(); });
}
}  // namespace

void DialogViews::TutorialStep(engine::Node& card, int index, const char* picture, const char* text) {
  // Centres the three steps on the card: index 0, 1 and 2 give x = -270, 0 and 270.
  const float x = (static_cast<float>(index) - 1.0f) * 270.0f;
  auto& disc = UiKit::Image(&card, "Step" + std::to_string(index + 1), Place::At({0.5f, 0.5f}, {132, 132}, {x, 70}),
                            "UI/Button", index == 1 ? Theme::Accent() : Theme::Secondary());
  // The disc is decoration, so it must not take pointer hits.
  disc.raycastTarget = false;
  UiKit::Picture(&disc.node(), "Picture", Place::Fill(glm::vec4(26, 26, 26, 26)), picture, Theme::White());
  UiKit::Text(&card, "StepText" + std::to_string(index + 1), Place::At({0.5f, 0.5f}, {240, 100}, {x, -50}), text, 20,
              Theme::Ink());
}

TutorialWindow& DialogViews::BuildTutorial(engine::Node& canvas) {
  engine::Node* root = UiKit::Dialog(&canvas, "Tutorial", {880, 540}, "How to play");
  auto& window = root->AddComponent<TutorialWindow>();
  // Relies on UiKit::Dialog having made a child named Card; the result is dereferenced without a
  // check.
  engine::Node& card = *root->Find("Card");
  TutorialStep(card, 0, "UI/Icons/Hand", "Drag a character onto a cell, or tap it, then tap a cell");
  TutorialStep(card, 1, "UI/Icons/Restart", "Everyone sings together at the start of each bar");
  TutorialStep(card, 2, "UI/Icons/Back", "Tap a character on the stage to send it back to the pad");
  auto& go = UiKit::Button(&card, "TutorialClose", Place::At({0.5f, 0}, {300, 78}, {0, 40}), "UI/Button", Theme::Good(),
                           "UI/Icons/Play", "Let's play!", nullptr);
  // This button is the tutorial's way to close, added here through the same Hide call that the
  // settings dialog's corner control uses.
  go.onClick.Subscribe(window, [&window] { window.Hide(); });
  root->SetActive(false);
  return window;
}

SettingsWindow& DialogViews::BuildSettings(engine::Node& canvas) {
  engine::Node* root = UiKit::Dialog(&canvas, "Settings", {640, 600}, "Settings");
  auto& window = root->AddComponent<SettingsWindow>();
  engine::Node& card = *root->Find("Card");
  // Rows from the card's left edge: an icon, then the caption over its control; each caption
  // clears the slider handle below and above it.
  UiKit::Picture(&card, "VolumeIcon", Place::At({0, 0.5f}, {52, 52}, {48, 170}), "UI/Icons/Volume", Theme::Ink());
  UiKit::Text(&card, "VolumeLabel", Place::At({0, 0.5f}, {420, 36}, {126, 196}), "Music volume", 24, Theme::Ink(),
              engine::TextAlign::Left, true);
  // The handler ignores the slider's value argument and only tells the window that something
  // moved; the window is given the slider itself further down, through _musicVolume.
  auto& volume = UiKit::Slider(&card, "MusicVolume", Place::At({0, 0.5f}, {430, 30}, {136, 144}),
                               [&window](float) { window.UpdateMusicVolume(); });
  UiKit::Picture(&card, "RotationIcon", Place::At({0, 0.5f}, {52, 52}, {48, 70}), "UI/Icons/Switch", Theme::Ink());
  UiKit::Text(&card, "RotationLabel", Place::At({0, 0.5f}, {420, 36}, {126, 96}), "Cube rotation", 24, Theme::Ink(),
              engine::TextAlign::Left, true);
  auto& rotation = UiKit::Slider(&card, "RotationSensitive", Place::At({0, 0.5f}, {430, 30}, {136, 44}),
                                 [&window](float) { window.UpdateRotationSensitive(); });
  // The lower end is 0.1 rather than zero, so the slider can't select a sensitivity of nothing.
  rotation.minValue = 0.1f;
  rotation.maxValue = 2.0f;
  QualityRow(card, window);
  ShareRow(card, window);
  auto& menu = UiKit::Button(&card, "GoToMenuButton", Place::At({0.5f, 0}, {380, 72}, {0, 34}), "UI/Button",
                             Theme::Secondary(), "UI/Icons/Back", "Back to the stage", nullptr);
  menu.onClick.Subscribe(window, [&window] { window.GoToMenu(); });
  CloseButton(card, "SettingsClose", window);
  // The window's references are bound once the controls exist; a control added to this card that
  // the window must read or change needs its own binding here or in its row builder.
  window._musicVolume.Reset(&volume);
  window._rotatationSensitive.Reset(&rotation);
  window._goToMenuButton.Reset(&menu.node());
  root->SetActive(false);
  return window;
}

void DialogViews::ShareRow(engine::Node& card, SettingsWindow& window) {
  auto& box =
      UiKit::Image(&card, "ShareData", Place::At({0, 0.5f}, {44, 44}, {52, -146}), "UI/Toggle/Back", Theme::White());
  // The toggle sits on the box, which is also the parent of the plate and the check.
  auto& toggle = box.node().AddComponent<engine::Toggle>();
  // On: a filled plate with a white check; off: the empty box (the check is white on white).
  auto& on = UiKit::Image(&box.node(), "On", Place::Fill(glm::vec4(2, 2, 2, 2)), "UI/Toggle/Back", Theme::Primary());
  // The plate covers nearly the whole box, so it lets pointer hits through to the toggle beneath.
  on.raycastTarget = false;
  UiKit::Picture(&box.node(), "Check", Place::Fill(glm::vec4(4, 4, 4, 4)), "UI/Toggle/Check", Theme::White());
  // Only the coloured plate is the toggle's graphic. The check is drawn in both states and merely
  // blends into the white box when the plate is gone.
  toggle.graphic.Reset(&on);
  // The box starts checked, set without raising onValueChanged, so building the dialog doesn't
  // count as a choice by the player.
  toggle.SetIsOnWithoutNotify(true);
  toggle.onValueChanged.Subscribe(window, [&window](bool) { window.UpdateShareData(); });
  UiKit::Text(&card, "ShareDataLabel", Place::At({0, 0.5f}, {440, 36}, {126, -146}), "Share anonymous play data", 24,
              Theme::Ink(), engine::TextAlign::Left, true);
  window._shareData.Reset(&toggle);
}

void DialogViews::QualityRow(engine::Node& card, SettingsWindow& window) {
  UiKit::Picture(&card, "QualityIcon", Place::At({0, 0.5f}, {52, 52}, {48, -30}), "UI/Icons/Picture", Theme::Ink());
  UiKit::Text(&card, "QualityLabel", Place::At({0, 0.5f}, {420, 36}, {126, -8}), "Picture quality", 24, Theme::Ink(),
              engine::TextAlign::Left, true);
  // Three plates side by side under the caption, as wide together as the sliders above.
  struct Option {
    const char* name;
    const char* caption;
    SettingsWindow::Quality quality;
  };
  const Option options[] = {{"QualityAuto", "Auto", SettingsWindow::Quality::Auto},
                            {"QualityLow", "Low", SettingsWindow::Quality::Low},
                            {"QualityHigh", "High", SettingsWindow::Quality::High}};
  for (size_t i = 0; i < std::size(options); ++i) {
    const Option& o = options[i];
    // Steps of 148 are a plate of 134 plus a gap of 14, giving x = 136, 284 and 432. Together that
    // is 3 * 134 + 2 * 14 = 430, the sliders' width.
    const float x = 136.0f + static_cast<float>(i) * 148.0f;
    auto& button = UiKit::Button(&card, o.name, Place::At({0, 0.5f}, {134, 56}, {x, -54}), "UI/Button",
                                 Theme::Secondary(), "", o.caption, nullptr);
    // Copied out because the handler outlives the options array, which is gone when this method
    // returns; capturing o would leave a dangling reference.
    const SettingsWindow::Quality quality = o.quality;
    button.onClick.Subscribe(window, [&window, quality] { window.SelectQuality(quality); });
    // The slot comes from the enum value, not from the position in the row, so reordering the
    // plates on screen keeps each image matched to its quality.
    window._qualityOptions[static_cast<size_t>(quality)].Reset(button.node().GetComponent<engine::UiImage>());
  }
  window._qualityNote.Reset(&UiKit::Text(&card, "QualityNote", Place::At({0, 0.5f}, {440, 28}, {136, -100}), "", 18,
                                         Theme::InkSoft(), engine::TextAlign::Left));
  // The idle colour equals the one the plates are built with, so an unselected plate looks the
  // same before and after the window recolours it.
  window._qualitySelectedColor = Theme::Primary();
  window._qualityIdleColor = Theme::Secondary();
}

AudioRecorderWindow& DialogViews::BuildRecorder(engine::Node& canvas) { return RecorderView::Build(canvas); }
