/*
 * Plays interface sounds through a run that writes its mix to a file, then compares that file
 * sample by sample with the source clips. Each test notes the audio clock before asking for a
 * sound, runs enough frames for the clip to finish, and expects the clip at exactly that offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/UiSounds.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Node.h"
#include "platform/resources/Resources.h"

namespace {

// A run whose mix goes to a WAV file, so the tests hear exactly what a player would.
class UiSoundsTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::RegisterAudioLoaders();
    audio = &InstallFileOutput();
    Frames(1);
  }

  // The left channel of everything mixed so far (the file is valid after every frame).
  std::vector<float> Mix() const {
    const auto wav = audiotest::ReadWav(mixPath());
    std::vector<float> left;
    if (!wav) return left;
    for (int i = 0; i < wav->frames; ++i) left.push_back(wav->at(i, 0));
    return left;
  }

  // Samples of all channels are interleaved, so frame i's left sample sits at i * channels. A clip
  // that fails to load gives an empty vector, which Compare treats as a mismatch.
  static std::vector<float> ClipLeft(const std::string& name) {
    auto clip = engine::Resources::Get().Load<engine::SoundClip>("Sounds/Ui/" + name);
    std::vector<float> left;
    if (!clip) return left;
    for (int i = 0; i < clip->frames(); ++i) left.push_back(clip->sample(static_cast<size_t>(i * clip->channels())));
    return left;
  }

  // The largest difference between the mix from `start` on and `gain` times the clip, and the
  // loudest sample before `start`.
  struct Heard {
    // The defaults are failing values: Compare returns them when the clip is empty or the mix is
    // too short to hold it, so missing sound cannot pass for a perfect match.
    float mismatch = 1.0f;
    float before = 1.0f;
  };
  Heard Compare(const std::vector<float>& mix, int64_t start, const std::vector<float>& clip, float gain) const {
    Heard heard{0.0f, 0.0f};
    if (clip.empty() || mix.size() < static_cast<size_t>(start) + clip.size()) return Heard{};
    for (int64_t i = 0; i < start; ++i) heard.before = std::max(heard.before, std::fabs(mix[static_cast<size_t>(i)]));
    for (size_t i = 0; i < clip.size(); ++i)
      heard.mismatch = std::max(heard.mismatch, std::fabs(mix[static_cast<size_t>(start) + i] - gain * clip[i]));
    return heard;
  }

  engine::AudioSystem* audio = nullptr;
};

TEST_F(UiSoundsTest, SoundStartsOnTheSampleOfItsFrameAndFollowsTheMusicVolume) {
  struct Case {
    float musicVolume;
  };
  for (const Case c : {Case{1.0f}, Case{0.5f}, Case{0.2f}}) {
    SCOPED_TRACE(c.musicVolume);
    engine::AudioListener::SetVolume(c.musicVolume);
    Frames(3);  // past the volume's ramp
    const std::vector<float> pop = ClipLeft("Pop");
    ASSERT_FALSE(pop.empty());
    // Taken before Play, this is the sample at which the coming frame starts, and the clip must
    // begin right there.
    const int64_t start = audio->now();
    UiSounds::Play("Pop");
    // A frame mixes 44100 / 60 = 735 samples. The division rounds down, so one added frame covers
    // the remainder and the other is spare.
    Frames(static_cast<int>(pop.size() / 735) + 2);
    const Heard heard = Compare(Mix(), start, pop, c.musicVolume);
    EXPECT_LT(heard.mismatch, 1e-6f);
    Frames(2);
  }
}

TEST_F(UiSoundsTest, ButtonClickGivesWayToTheSoundOfWhatTheButtonDid) {
  const int64_t alone = audio->now();
  UiSounds::PlayIfQuiet("Click");
  Frames(20);
  EXPECT_LT(Compare(Mix(), alone, ClipLeft("Click"), 1.0f).mismatch, 1e-6f);

  const int64_t together = audio->now();
  // The click is asked for first, so the choice cannot be made at once: it has to wait for a later
  // Play in the same frame.
  UiSounds::PlayIfQuiet("Click");
  UiSounds::Play("DialogOpen");
  Frames(60);
  const Heard heard = Compare(Mix(), together, ClipLeft("DialogOpen"), 1.0f);
  EXPECT_LT(heard.mismatch, 1e-6f);  // the dialog alone, no click on top
}

TEST_F(UiSoundsTest, SwitchedOffOrUnknownSoundsStaySilent) {
  UiSounds::SetEnabled(false);
  UiSounds::Play("Pop");
  UiSounds::PlayIfQuiet("Click");
  Frames(30);
  UiSounds::SetEnabled(true);
  UiSounds::Play("NoSuchSound");
  Frames(30);
  const std::vector<float> mix = Mix();
  // Sixty frames give about 44100 samples; requiring more than half of that proves the run was
  // recorded and keeps max_element from being dereferenced on an empty mix.
  ASSERT_GT(mix.size(), 44100u / 2);
  EXPECT_EQ(*std::max_element(mix.begin(), mix.end()), 0.0f);
  EXPECT_TRUE(Logged("Sounds/Ui/NoSuchSound"));
}

TEST_F(UiSoundsTest, HelperSurvivesSceneLoads) {
  // Playing once before the unload makes sure the helper node exists and has something to survive.
  UiSounds::Play("Click");
  Frames(10);
  scene().UnloadAllExceptKept();
  Frames(1);
  ASSERT_NE(scene().FindNode(UiSounds::OBJECT_NAME, true), nullptr);
  const int64_t start = audio->now();
  UiSounds::Play("Pop");
  Frames(40);
  EXPECT_LT(Compare(Mix(), start, ClipLeft("Pop"), 1.0f).mismatch, 1e-6f);
}

}  // namespace
