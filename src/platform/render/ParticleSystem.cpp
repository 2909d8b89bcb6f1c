/*
 * Simulates particles on the CPU with a private random generator. Play seeds it and launches the
 * burst; after that Update hands the frame time to Simulate, which moves and retires particles
 * before it emits new ones through Emit. Every random value comes from state_ in a fixed order, so
 * a repeat needs the same seed, settings and time steps.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {

// The built-in shapes: white images with soft edges.
std::shared_ptr<Sprite> MakeShape(ParticleSystem::Shape shape) {
  const int n = 64;
  Image image;
  image.width = image.height = n;
  image.rgba.assign(static_cast<size_t>(n) * n * 4, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
      float a = 1.0f;
      if (shape == ParticleSystem::Shape::Circle) {
        const float r = std::sqrt(u * u + v * v);
        // Opaque out to two thirds of the radius, then falling to zero at the rim; squaring
        // softens the outer end.
        a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
        a *= a;
      } else if (shape == ParticleSystem::Shape::Star) {
        // A four-pointed glint: two thin crossing rays and a soft core.
        const float r = std::sqrt(u * u + v * v);
        // A ray is one ninth of the half-width thick at the centre and narrows outwards, with
        // alpha 0.1 left at its tip.
        const float rays = std::max(std::clamp(1.0f - std::abs(u) * 9.0f - std::abs(v) * 0.9f, 0.0f, 1.0f),
                                    std::clamp(1.0f - std::abs(v) * 9.0f - std::abs(u) * 0.9f, 0.0f, 1.0f));
        const float core = std::clamp(1.0f - r * 2.2f, 0.0f, 1.0f);
        a = std::clamp(rays + core * core, 0.0f, 1.0f);
      } else {
        // A square with a one-texel soft rim so that spinning edges stay smooth.
        const float edge = std::max(std::abs(u), std::abs(v));
        a = std::clamp((1.0f - edge) * n * 0.5f, 0.0f, 1.0f);
      }
      image.rgba[(static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  return Sprite::FromImage(std::move(image), "particle");
}

}  // namespace

const Sprite& ParticleSystem::ShapeSprite() const {
  if (sprite) return *sprite;
  // Built on the first call without a custom sprite and shared by every system; the order must
  // match the Shape enum, whose value is the index.
  static const std::shared_ptr<Sprite> shapes[3] = {MakeShape(Shape::Square), MakeShape(Shape::Circle),
                                                    MakeShape(Shape::Star)};
  return *shapes[static_cast<int>(shape)];
}

float ParticleSystem::Random() {
  // PCG32: the same numbers on every platform.
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ull + 1442695040888963407ull;
  const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rot is 0, as shifting 32 bits by 32 is undefined.
  const uint32_t value = (shifted >> rot) | (shifted << ((32u - rot) & 31u));
  // A float holds 24 bits exactly, so the largest result stays below 1.
  return static_cast<float>(value >> 8) / 16777216.0f;
}

glm::vec3 ParticleSystem::LaunchDirection() {
  // A uniformly spread direction inside the cone around +z, then turned onto `direction`.
  const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
  // Equal steps of the cosine cover equal areas of a sphere, so directions don't crowd around the
  // axis. At 180 degrees cosMax is -1 and the whole sphere is reached.
  const float cosTheta = 1.0f - Random() * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random() * glm::two_pi<float>();
  const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  // The cross product below needs a helper that isn't parallel to the axis, so a nearly vertical
  // axis takes x instead.
  const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 tx = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 ty = glm::cross(axis, tx);
  return glm::normalize(node().worldRotation() * (tx * local.x + ty * local.y + axis * local.z));
}

// Launches fewer than count once maxParticles are in flight; the rest are dropped, not owed.
// Adding or removing a Random() call here changes every later particle of the same seed.
void ParticleSystem::Emit(int count) {
  const glm::vec3 origin = node().worldPosition();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const glm::vec3 dir = LaunchDirection();
    p.position = origin;
    if (emitRadius > 0.0f) {
      const glm::vec3 offset(Random() * 2 - 1, Random() * 2 - 1, Random() * 2 - 1);
      p.position += offset * emitRadius;
    }
    p.velocity = dir * Range(speed);
    p.color =
        colors.empty()
            ? glm::vec4(1.0f)
            : colors[std::min(static_cast<size_t>(Random() * static_cast<float>(colors.size())), colors.size() - 1)];
    p.size = Range(size);
    p.angle = Random() * 360.0f;
    p.spin = Range(spin);
    // Keeps the lifetime above zero, even if the range is set to zero or below.
    p.lifetime = std::max(Range(lifetime), 0.01f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Play() {
  state_ = (static_cast<uint64_t>(seed) << 1u) | 1u;
  // Discards the first number, which is 0 for every seed because the fresh state has no high bits
  // set yet.
  Random();
  particles_.clear();
  playing_ = true;
  elapsed_ = 0.0f;
  pending_ = 0.0f;
  Emit(burstCount);
}

// Without clear, particles in flight still move and age, since Simulate handles them before it
// checks playing_.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(Runtime::Get().time().deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // With drag 0.5 and a step of 0.1 s, 0.95 of the velocity is kept; the floor of 0 stops a long
  // step from reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  // Done before emitting, so that expired particles free their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  const bool emitting = loop || elapsed_ < duration;
  if (emitting && emissionRate > 0.0f) {
    // Carries the fraction over: 30 per second at 0.05 s owes 1.5, so one is launched and 0.5
    // waits for the next step.
    pending_ += emissionRate * dt;
    const int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    Emit(n);
  }
  if (loop && elapsed_ >= duration) {
    // Keeps the overshoot so that cycles don't drift. A step spanning several cycles still
    // launches one burst, and the minimum avoids a division by zero duration.
    elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
    Emit(burstCount);
  }
  // A finished burst keeps playing until its last particle is gone.
  if (!emitting && particles_.empty()) playing_ = false;
}

}  // namespace engine
