#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

// Bursts and streams of small camera-facing quads (confetti, sparkles) in world space. Each
// particle is launched from the node with a speed inside a cone around `direction`, falls with
// gravity, spins, shrinks towards endSize and fades out at the end of its life. The same seed
// gives the same particles.
class ParticleSystem : public Component {
 public:
  enum class Shape { Square, Circle, Star };

  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;
    float angle = 0.0f;  // degrees
    float spin = 0.0f;   // degrees per second
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // --- settings ---
  uint32_t seed = 1;
  int burstCount = 30;        // particles launched at once by Play()
  float emissionRate = 0.0f;  // further particles per second while emitting
  float duration = 1.0f;      // seconds of emission per cycle
  bool loop = false;
  bool playOnEnable = false;
  int maxParticles = 1000;
  glm::vec2 lifetime{0.9f, 1.5f};  // seconds, min and max
  glm::vec2 speed{2.0f, 4.0f};
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the node's space
  float spreadAngle = 35.0f;              // degrees from the direction; 180 launches all around
  float emitRadius = 0.0f;                // start points inside a sphere of this radius
  glm::vec2 size{0.08f, 0.16f};           // world units, min and max
  float endSize = 0.4f;                   // size at the end of life, as a fraction of the start size
  glm::vec2 spin{-360.0f, 360.0f};        // degrees per second, min and max
  glm::vec3 gravity{0.0f, -6.0f, 0.0f};
  float drag = 0.5f;                               // share of the speed lost per second
  float fadeFrom = 0.6f;                           // fraction of the life after which it fades out
  std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // each particle takes one at random
  bool additive = false;                           // glow (sparkles) rather than cover (confetti)
  Shape shape = Shape::Square;
  std::shared_ptr<Sprite> sprite;  // drawn instead of the shape when set

  // Restarts: reseeds, launches the burst and emits for `duration` (forever when looping).
  void Play();
  // Stops emitting; with clear, also removes the particles in flight.
  void Stop(bool clear = false);
  // True from Play() until Stop(), or until a finished non-looping system has no particles left.
  bool isPlaying() const { return playing_; }
  // True while particles are in flight.
  bool IsAlive() const { return !particles_.empty(); }
  void Emit(int count);
  void Simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  // The look of a particle: the sprite, or the built-in image of the shape.
  const Sprite& ShapeSprite() const;

  void OnEnable() override;
  void Update() override;

 private:
  float Random();  // [0, 1)
  float Range(glm::vec2 range) { return range.x + (range.y - range.x) * Random(); }
  glm::vec3 LaunchDirection();

  std::vector<Particle> particles_;
  uint64_t state_ = 0;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float pending_ = 0.0f;  // fractional particles owed by the emission rate
};

}  // namespace engine
