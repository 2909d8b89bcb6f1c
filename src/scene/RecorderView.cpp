/*
 * Builds the voice recorder dialog and ties it to its AudioRecorderWindow. Buttons call the
 * window's methods, while the window receives references to the labels, waveform container,
 * progress bar and level meter it works with. The idle and the recording buttons are two groups
 * over the same strip of the card, and the recording group starts inactive. The dialog itself is
 * hidden once everything is wired.
 */
#include "scene/RecorderView.h"

#include "platform/core/Node.h"
#include "platform/resources/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "recording/AudioRecorderWindow.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"

namespace {
constexpr glm::vec2 kCardSize(820.0f, 540.0f);
constexpr glm::vec2 kWaveformSize(720.0f, 180.0f);
constexpr float kWaveformInset = 24.0f;
// The buttons' lower edge above the card's bottom; ButtonAt adds half the height, which puts their
// centres at 30 + 36 = 66.
constexpr float kButtonsY = 30.0f;
constexpr glm::vec2 kButtonSize(232.0f, 72.0f);
// Measured from centre to centre: with buttons 232 wide, 24 units stay free between neighbours.
constexpr float kButtonGap = 256.0f;

glm::vec4 WaveformColor() { return Theme::Record(); }

// A control of the bottom row, its centre `x` from the card's middle.
Place ButtonAt(float x) { return Place::At({0.5f, 0.0f}, kButtonSize, {x, kButtonsY + kButtonSize.y * 0.5f}); }
}  // namespace

void RecorderView::RegisterTemplates() {
  // The template is a one-unit square, anchored and pivoted at its centre, so a bar made taller
  // grows equally above and below the middle line.
  engine::Templates::Get().Register(AudioRecorderWindow::kWaveformPartPath, [](engine::Node& root) {
    root.AddComponent<engine::UiRect>().Place(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(1.0f),
                                              glm::vec2(0.0f));
    auto& bar = root.AddComponent<engine::UiImage>();
    bar.color = WaveformColor();
    bar.raycastTarget = false;
  });
}

AudioRecorderWindow& RecorderView::Build(engine::Node& canvas) {
  RegisterTemplates();
  engine::Node* root = UiKit::Dialog(&canvas, "AudioRecorder", kCardSize, "Your voice");
  auto& window = root->AddComponent<AudioRecorderWindow>();
  // The dialog must bring a node named "Card": the result is dereferenced at once, and all the
  // controls below are built under it.
  engine::Node& card = *root->Find("Card");
  auto& icon = UiKit::Picture(&card, "CharacterIcon", Place::At({0, 1}, {76, 76}, {64, -54}), "", Theme::White());
  window._characterIcon.Reset(&icon);
  BuildWaveform(card, window);
  BuildProgress(card, window);
  window._statusLabel.Reset(
      &UiKit::Text(&card, "Status", Place::At({0.5f, 0}, {740, 34}, {0, 136}), "", 22, Theme::InkSoft()));
  BuildBaseButtons(card, window);
  BuildRecordingButtons(card, window);
  auto& close = UiKit::Button(&card, "RecorderClose", Place::At({1, 1}, {64, 64}, {-18, -18}), "UI/Button",
                              Theme::Primary(), "UI/Icons/Close", "", [&window] { window.Hide(); });
  window._closeButton.Reset(&close);
  // Deactivated last, after the window has all its references.
  root->SetActive(false);
  return window;
}

void RecorderView::BuildWaveform(engine::Node& card, AudioRecorderWindow& window) {
  auto& panel = UiKit::Image(&card, "WaveformPanel", Place::At({0.5f, 0.5f}, kWaveformSize, {0, 62}), "UI/Panel",
                             Theme::Hex("#f1e8f4"));
  panel.raycastTarget = false;
  panel.borderScale = 0.6f;
  // Leaves the waveform 720 - 48 = 672 by 180 - 24 = 156 units. Keep the bottom and top values
  // equal, because the scale below subtracts inset.y twice.
  const glm::vec4 inset(kWaveformInset, 12, kWaveformInset, 12);
  // Both anchors sit at half height, so the insets of -1 are what give the line its thickness of 2
  // units.
  UiKit::Image(&panel.node(), "MidLine",
               Place::Span({0, 0.5f}, {1, 0.5f}, glm::vec4(kWaveformInset, -1, kWaveformInset, -1)), "",
               Theme::InkSoft())
      .color.a = 0.35f;
  engine::Node* container = UiKit::Rect(&panel.node(), "Waveform", Place::Fill(inset));
  window._waveformContainer.Reset(container->GetComponent<engine::UiRect>());
  // The loudest sample (1.0) reaches the panel's inner edges.
  window._waveformScale = kWaveformSize.y - 2.0f * inset.y;
}

void RecorderView::BuildProgress(engine::Node& card, AudioRecorderWindow& window) {
  // The bar reaches from -354 to 226 about the card's middle and the time label from 240 to 360,
  // which leaves 14 units between them on the same line.
  auto& progress = UiKit::Slider(&card, "PreviewProgress", Place::At({0.5f, 0.5f}, {580, 22}, {-64, -62}), nullptr);
  // A display, not a control: the player neither drags it nor sees it greyed.
  progress.interactable = false;
  progress.disabledColor = glm::vec4(1.0f);
  // With dragging off there is nothing to grab, so the handle is hidden and the fill alone shows
  // the position.
  progress.handleRect->node().SetActive(false);
  if (auto* fill = progress.fillRect->node().GetComponent<engine::UiImage>()) fill->color = Theme::Record();
  window._previewProgress.Reset(&progress);
  window._recordingTimeLabel.Reset(&UiKit::Text(&card, "TimeLabel", Place::At({0.5f, 0.5f}, {120, 40}, {300, -62}),
                                                "00:00", 28, Theme::Ink(), engine::TextAlign::Center, true));
}

// Adds an icon and caption on a node of their own, so one button can carry several looks and each
// can be switched as a whole. Sizes follow the button's height: at 72 the icon is about 45 units
// and the caption starts 68 from the left.
engine::Node* RecorderView::Face(engine::Node& button, const char* name, const char* icon, const char* caption) {
  engine::Node* face = UiKit::Rect(&button, name, Place::Fill());
  const float side = kButtonSize.y;
  UiKit::Picture(face, "Icon", Place::At({0, 0.5f}, glm::vec2(side * 0.62f), {side * 0.5f, 0}), icon, Theme::White());
  UiKit::Text(face, "Caption", Place::Fill(glm::vec4(side * 0.95f, 4, 14, 4)), caption, side * 0.38f, Theme::White(),
              engine::TextAlign::Center, true);
  return face;
}

void RecorderView::BuildBaseButtons(engine::Node& card, AudioRecorderWindow& window) {
  // The group fills the card, so ButtonAt still measures from the card's bottom middle and one
  // node switches the whole row.
  engine::Node* group = UiKit::Rect(&card, "BaseButtons", Place::Fill());
  window._baseButtons.Reset(group);
  auto& record = UiKit::Button(group, "RecorderRecord", ButtonAt(-kButtonGap), "UI/Button", Theme::Record(),
                               "UI/Icons/Record", "Record", [&window] { window.StartRecording(); });
  window._recordButton.Reset(&record);
  // Created without icon or caption, since its two faces supply them. One click handler serves
  // both, and the window decides whether a click plays or stops.
  auto& playStop = UiKit::Button(group, "RecorderPlayStop", ButtonAt(0), "UI/Button", Theme::Secondary(), "", "",
                                 [&window] { window.PlayStopClick(); });
  window._playButton.Reset(Face(playStop.node(), "Play", "UI/Icons/Play", "Listen"));
  window._stopButton.Reset(Face(playStop.node(), "Stop", "UI/Icons/Stop", "Stop"));
  UiKit::Button(group, "RecorderRemove", ButtonAt(kButtonGap), "UI/Button", Theme::InkSoft(), "UI/Icons/Trash",
                "Remove", [&window] { window.RemoveSound(); });
}

void RecorderView::BuildRecordingButtons(engine::Node& card, AudioRecorderWindow& window) {
  engine::Node* group = UiKit::Rect(&card, "RecordingButtons", Place::Fill());
  window._recordingButtons.Reset(group);
  // Half the gap to either side puts the two buttons at -128 and 128, the same spacing as in the
  // row of three.
  UiKit::Button(group, "RecorderStop", ButtonAt(-kButtonGap * 0.5f), "UI/Button", Theme::Record(), "UI/Icons/Stop",
                "Stop", [&window] { window.StopRecording(); });
  UiKit::Button(group, "RecorderCancel", ButtonAt(kButtonGap * 0.5f), "UI/Button", Theme::Secondary(), "UI/Icons/Close",
                "Cancel", [&window] { window.CancelRecording(); });
  // The meter is a child of this group, so it appears and disappears together with the Stop and
  // Cancel buttons.
  BuildInputLevel(*group, window);
  group->SetActive(false);
}

void RecorderView::BuildInputLevel(engine::Node& group, AudioRecorderWindow& window) {
  // Over the empty waveform panel while a take runs: the microphone and how loud it hears you.
  engine::Node* meter = UiKit::Rect(&group, "InputLevel", Place::At({0.5f, 0.5f}, {560, 60}, {0, 62}));
  UiKit::Picture(meter, "Microphone", Place::At({0, 0.5f}, {56, 56}, {28, 0}), "UI/Icons/Microphone", Theme::Record());
  // Starts 76 units in, past the 56-unit microphone, and is 28 units tall, 14 to each side of the
  // middle.
  auto& track = UiKit::Image(meter, "Track", Place::Span({0, 0.5f}, {1, 0.5f}, glm::vec4(76, -14, 0, -14)),
                             "UI/Recorder/ProgressBack", Theme::White());
  track.raycastTarget = false;
  auto& fill = UiKit::Image(&track.node(), "Level", Place::Fill(glm::vec4(3, 3, 3, 3)), "UI/Recorder/ProgressFill",
                            Theme::White());
  fill.raycastTarget = false;
  // A filled image shows a share of itself while its rect stays put: the level is 478 units wide,
  // so a fillAmount of 0.5 reveals 239. It starts at 0, an empty meter.
  fill.type = engine::UiImage::Type::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  window._inputLevel.Reset(&fill);
}
