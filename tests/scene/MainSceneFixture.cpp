/*
 * Builds the game's main scene headless and plays it through queued pointer events and stepped
 * frames. Build must run first, because the lookups and gestures work on the scene it makes. A
 * test finds its target with Node or Point, and Press, Release and Drag queue one event at a time
 * and run a frame after each, so the scene handles it before the next arrives.
 */
#include "MainSceneFixture.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "app/PreferenceKeys.h"
#include "platform/backend/PlatformServices.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiRect.h"
#include "scene/MainScene.h"

namespace scenetest {

void MainSceneFixture::Build(bool tutorialSeen, int width, int height) {
  // Set before the scene is built, so it is there from the first frame; without the flag the
  // preference is left as it is, not cleared.
  if (tutorialSeen) engine::Prefs::Get().SetInt(PreferenceKeys::TutorialShown, 1);
  rt().screen().SetSize(width, height);
  engine::Options options;
  options.headless = true;
  options.fixedFps = 60;
  backend_ = engine::InstallPlatformServices(rt(), options);
  MainScene::BeforeSceneLoad(rt(), options);
  {
    engine::CreationBatch batch(scene());
    MainScene::Build(rt(), options);
  }
  Frames(1);
}

engine::Node* MainSceneFixture::Node(const std::string& name) {
  engine::Node* node = scene().FindNode(name);
  if (!node) ADD_FAILURE() << "no active node named " << name;
  return node;
}

bool MainSceneFixture::Shown(const std::string& name) { return scene().FindNode(name) != nullptr; }

glm::vec2 MainSceneFixture::Point(const std::string& name) {
  engine::Node* found = Node(name);
  if (!found) return {-1000.0f, -1000.0f};  // off screen: the press reaches nothing
  engine::Node& node = *found;
  if (auto* rect = node.GetComponent<engine::UiRect>()) {
    const glm::vec4 r = rect->WorldRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  }
  const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(node.worldPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
  return {p.x, p.y};
}

void MainSceneFixture::Press(glm::vec2 p) {
  rt().input().QueuePointerDown(p);
  Frames(1);
}

void MainSceneFixture::Release(glm::vec2 p) {
  rt().input().QueuePointerUp(p);
  Frames(1);
}

void MainSceneFixture::Tap(const std::string& name) {
  const glm::vec2 p = Point(name);
  Press(p);
  Release(p);
}

void MainSceneFixture::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  Press(from);
  // Over 80 pixels with 8 steps the moves land at 10, 20 and so on up to 80, so the last is
  // already at the release point.
  for (int k = 1; k <= steps; ++k) {
    rt().input().QueuePointerMove(glm::mix(from, to, static_cast<float>(k) / static_cast<float>(steps)));
    Frames(1);
  }
  Release(to);
}

void MainSceneFixture::Enter(const std::string& entry) {
  Tap(entry);
  // The tap has run two frames itself, so four have passed when the caller looks at the stage.
  Frames(2);
}

}  // namespace scenetest
