#include "scene/SongView.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "recording/SaveSongButton.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"

namespace {
constexpr float kHudButton = 76.0f;
constexpr float kMargin = 18.0f;
}  // namespace

engine::Node* SongView::Build(engine::Node& hud) {
  // Beside the home button, top left: the right side holds restart and settings, and on a
  // narrow window a third button there would run into the switch in the middle.
  const Place place =
      Place::At({0.0f, 1.0f}, glm::vec2(kHudButton), {kMargin * 2 + kHudButton * 1.5f, -kMargin - kHudButton * 0.5f});
  auto& button = UiKit::Button(&hud, "SaveSongButton", place, "UI/Button", Theme::Good(), "UI/Icons/Note", "", nullptr);
  auto& save = button.node().AddComponent<SaveSongButton>();
  button.onClick.Subscribe(save, [&save] { save.Save(); });
  save._button.Reset(&button);
  auto& panel = UiKit::Image(&hud, "SongMessage", Place::At({0.5f, 1.0f}, {640, 52}, {0, -124}), "UI/Button",
                             Theme::Night(0.85f));
  panel.raycastTarget = false;
  auto& message = UiKit::Text(&panel.node(), "Text", Place::Fill(glm::vec4(16, 4, 16, 4)), "", 22, Theme::White(),
                              engine::TextAlign::Center, true);
  save._message.Reset(&message);
  save._messagePanel.Reset(&panel.node());
  // Hidden from the start: the button's own start step, which hides it too, never runs when the
  // first location is the sorting puzzle, where the button is not shown.
  panel.node().SetActive(false);
  return &button.node();
}
