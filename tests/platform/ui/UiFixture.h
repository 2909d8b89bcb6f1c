#pragma once

#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/HeadlessFixture.h"

// A headless runtime with the UI event system and one 1280x720 canvas.
class UiFixture : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    rt().screen().SetSize(1280, 720);
    events = &rt().AddService(std::make_unique<engine::EventSystem>(rt()));
    canvasNode = scene().CreateNode("Canvas");
    canvas = &canvasNode->AddComponent<engine::Canvas>();
  }

  // A rectangle under parent (the canvas when null) with a pivot-centred size at a position
  // from the anchor point, optionally with an image that takes pointer hits.
  engine::UiRect& Rect(const std::string& name, engine::Node* parent, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 position = glm::vec2(0.0f), bool image = true) {
    engine::Node* n = scene().CreateNode(name, parent ? parent : canvasNode);
    auto& r = n->AddComponent<engine::UiRect>();
    r.Place(anchor, anchor, {0.5f, 0.5f}, size, position);
    if (image) n->AddComponent<engine::UiImage>();
    return r;
  }

  void Down(glm::vec2 p) {
    rt().input().QueuePointerDown(p);
    Frames(1);
  }
  void MoveTo(glm::vec2 p) {
    rt().input().QueuePointerMove(p);
    Frames(1);
  }
  void Up(glm::vec2 p) {
    rt().input().QueuePointerUp(p);
    Frames(1);
  }
  // Press at from, move there in steps frames, release.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }

  engine::EventSystem* events = nullptr;
  engine::Node* canvasNode = nullptr;
  engine::Canvas* canvas = nullptr;
};
