#pragma once

// The game's own main scene (src/scene), built headless as the game builds it, with the
// platform's services, and driven through the pointer at 60 frames per second.

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/Options.h"
#include "support/HeadlessFixture.h"

namespace scenetest {

class MainSceneFixture : public testkit::HeadlessFixture {
 protected:
  // Builds the scene at the window size (the first-run tutorial already seen unless asked).
  void Build(bool tutorialSeen = true, int width = 1280, int height = 720);

  // The active node of that name (or A/B path); fails the test when there is none.
  engine::Node* Node(const std::string& name);
  bool Shown(const std::string& name);
  // The centre of a UI node, or the screen point of a 3D one, in input pixels (y up).
  glm::vec2 Point(const std::string& name);

  void Press(glm::vec2 p);
  void Release(glm::vec2 p);
  void Tap(const std::string& name);
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 8);
  // Chooses a menu entry (Cute, Scary, Creative, Music, Sorting).
  void Enter(const std::string& entry);

 private:
  std::unique_ptr<engine::Backend> backend_;
};

}  // namespace scenetest
