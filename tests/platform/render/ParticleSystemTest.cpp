/*
 * Checks that a particle system replays exactly from its seed, that a burst ends by itself and
 * that a stream runs until it is stopped. Each test builds its systems with Make, sets what
 * differs before Play, steps the headless runtime and reads the list of live particles. Only
 * simulation state is compared, no pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/render/ParticleSystem.h"
#include "support/HeadlessFixture.h"

namespace {

class Particles : public testkit::HeadlessFixture {
 protected:
  engine::ParticleSystem& Make(uint32_t seed) {
    auto& p = scene().CreateNode("Confetti")->AddComponent<engine::ParticleSystem>();
    p.seed = seed;
    p.burstCount = 40;
    p.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    return p;
  }
};

TEST_F(Particles, SameSeedSameFlightOtherSeedOther) {
  auto& a = Make(7);
  auto& b = Make(7);
  auto& c = Make(8);
  a.Play();
  b.Play();
  c.Play();
  Frames(20);
  ASSERT_EQ(a.particles().size(), 40u);
  ASSERT_EQ(b.particles().size(), 40u);
  int different = 0;
  for (size_t i = 0; i < 40; ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_EQ(a.particles()[i].color, b.particles()[i].color);
    different += a.particles()[i].position != c.particles()[i].position ? 1 : 0;
  }
  EXPECT_GT(different, 35);
  // Playing again restarts the same flight.
  const glm::vec3 first = a.particles()[0].position;
  a.Play();
  Frames(20);
  EXPECT_EQ(a.particles()[0].position, first);
}

TEST_F(Particles, BurstRisesFallsAndEnds) {
  auto& p = Make(3);
  p.direction = {0, 1, 0};
  p.spreadAngle = 20.0f;
  // Equal bounds give the whole burst one lifetime, so the checks after 6, 46 and 66 frames find
  // all particles in the same phase.
  p.lifetime = {1.0f, 1.0f};
  p.Play();
  EXPECT_TRUE(p.isPlaying());
  Frames(6);
  for (const auto& particle : p.particles()) {
    EXPECT_GT(particle.position.y, 0.0f) << "launched upwards";
    EXPECT_GT(particle.velocity.y, 0.0f);
  }
  Frames(40);
  for (const auto& particle : p.particles()) EXPECT_LT(particle.velocity.y, 0.0f) << "gravity turned it";
  Frames(20);
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.isPlaying()) << "a finished burst stops by itself";
}

TEST_F(Particles, StreamEmitsWhilePlayingAndStopEndsIt) {
  auto& p = Make(5);
  p.burstCount = 0;
  p.emissionRate = 60.0f;
  p.loop = true;
  // Ten seconds outlast the 1.5 stepped here, so none expire: 60 per second for one second gives
  // 60, and after Stop only new emission could change the count.
  p.lifetime = {10.0f, 10.0f};
  p.Play();
  Seconds(1.0);
  EXPECT_NEAR(static_cast<float>(p.particles().size()), 60.0f, 2.0f);
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  const size_t count = p.particles().size();
  Seconds(0.5);
  EXPECT_EQ(p.particles().size(), count) << "no more after Stop, those in flight stay";
  p.Stop(true);
  EXPECT_TRUE(p.particles().empty());
}

}  // namespace
