#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class MeshRenderer;
}

// A pulsing ring under a cell's new character while it waits for its first bar start: a
// character dropped during a bar stands still until then, and the ring tells the player why.
class WaitingCue : public engine::Component {
 public:
  engine::Ref<engine::Node> _ring;  // designer-set: hidden while nobody waits
  float pulsePeriod = 0.8f;         // seconds per pulse
  float pulseScale = 0.12f;         // how far the ring grows and shrinks

  bool Waiting() const { return _waiting; }
  void Show();
  void Hide();

  void Awake() override;
  void Update() override;

 private:
  bool _waiting = false;
  float _phase = 0.0f;
  glm::vec3 _restScale{1.0f};
  glm::vec3 _restEmission{0.0f};
  engine::Ref<engine::MeshRenderer> _renderer;
};
