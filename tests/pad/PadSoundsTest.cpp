#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/SoundClip.h"
#include "platform/resources/Resources.h"
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

// The pad's sounds, heard in the mix written to a file: each must start on the sample of the
// frame of its action, and nothing else may sound.
class PadSoundsTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    engine::AudioSettings settings;
    settings.output = engine::AudioSettings::Output::File;
    settings.outputFile = (dataDir() / "mix.wav").string();
    settings.fixedFps = 60;
    audio = &rt().AddService(std::make_unique<engine::AudioSystem>(settings));
  }

  // Runs one frame of input and remembers that `sound` should start in it.
  void Expect(const std::string& sound, const std::function<void()>& frame) {
    expected.emplace_back(sound, audio->now());
    frame();
  }

  // The largest difference between the left channel of the mix and the expected sounds.
  float Mismatch() {
    Frames(90);
    const auto wav = audiotest::ReadWav(dataDir() / "mix.wav");
    if (!wav) return 1.0f;
    const std::vector<float>& mix = wav->samples;
    const int64_t frames = wav->frames;
    std::vector<float> want(static_cast<size_t>(frames), 0.0f);
    for (const auto& [name, at] : expected) {
      auto clip = engine::Resources::Get().Load<engine::SoundClip>("Sounds/Ui/" + name);
      if (!clip) return 1.0f;
      for (int i = 0; i < clip->frames() && at + i < frames; ++i)
        want[static_cast<size_t>(at + i)] += clip->sample(static_cast<size_t>(i * clip->channels()));
    }
    float worst = 0.0f;
    for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::fabs(mix[i * 2] - want[i]));
    return worst;
  }

  engine::AudioSystem* audio = nullptr;
  std::vector<std::pair<std::string, int64_t>> expected;
};

TEST_F(PadSoundsTest, PressAndLiftOverThePadSoundOnTheirFrames) {
  BuildScene({{CharacterType::Orange}});
  const glm::vec2 at = ItemPoint(items[0]);
  Expect("PadPress", [&] { PressAt(at); });
  MoveTo(at, at + glm::vec2(30.0f, 0.0f), 3);
  Expect("PadLift", [&] { ReleaseAt(at + glm::vec2(30.0f, 0.0f)); });
  EXPECT_LT(Mismatch(), 1e-5f);
}

TEST_F(PadSoundsTest, ADropAwayFromTheCellsIsRefused) {
  BuildScene({{CharacterType::Orange}});
  const glm::vec2 from = ItemPoint(items[0]);
  const glm::vec2 to(640.0f, 690.0f);  // over the stage, on no cell
  Expect("PadPress", [&] { PressAt(from); });
  MoveTo(from, to);
  Expect("Refuse", [&] { ReleaseAt(to); });
  EXPECT_FALSE(items[0]->Used());
  EXPECT_LT(Mismatch(), 1e-5f);
}

TEST_F(PadSoundsTest, ALockedItemAnswersATapWithItsPadlock) {
  BuildScene({{CharacterType::Purple}});  // locked at first
  ASSERT_FALSE(items[0]->Unlocked());
  PressAt(ItemPoint(items[0]));
  Expect("Locked", [&] { ReleaseAt(ItemPoint(items[0])); });  // a click is a press and its release
  EXPECT_LT(Mismatch(), 1e-5f);
}

}  // namespace
}  // namespace stagetest
