/*
 * Pulses the ring's size and glow while a character waits. Awake records the resting look, and
 * Update computes each frame from it, so changes do not pile up.
 */
#include "stage/WaitingCue.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

void WaitingCue::Awake() {
  if (engine::Node* ring = _ring.get()) {
    _restScale = ring->localScale();
    _renderer.Reset(ring->GetComponentInChildren<engine::MeshRenderer>(true));
    if (engine::MeshRenderer* r = _renderer.get()) _restEmission = r->emission;
    // Uses the flag, so a Show that came before Awake still counts.
    ring->SetActive(_waiting);
  }
}

void WaitingCue::Show() {
  _waiting = true;
  _phase = 0.0f;
  if (engine::Node* ring = _ring.get()) ring->SetActive(true);
}

void WaitingCue::Hide() {
  _waiting = false;
  if (engine::Node* ring = _ring.get()) {
    ring->SetLocalScale(_restScale);
    ring->SetActive(false);
  }
  if (engine::MeshRenderer* r = _renderer.get()) r->emission = _restEmission;
}

void WaitingCue::Update() {
  if (!_waiting) return;
  engine::Node* ring = _ring.get();
  if (!ring) return;
  // The remainder carries over, keeping the rhythm even across uneven frames.
  _phase = std::fmod(_phase + engine::Runtime::Get().time().deltaTime() / pulsePeriod, 1.0f);
  const float wave = 0.5f - 0.5f * std::cos(_phase * glm::two_pi<float>());  // 0 -> 1 -> 0
  ring->SetLocalScale(_restScale * (1.0f + pulseScale * wave));
  // Glows between 40% and 100% of the resting emission.
  if (engine::MeshRenderer* r = _renderer.get()) r->emission = _restEmission * (0.4f + 0.6f * wave);
}
