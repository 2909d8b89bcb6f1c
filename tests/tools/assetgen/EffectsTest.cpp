/*
 * Renders each interface sound in memory and checks its length, level and ends, then has the
 * generator write the sounds to a temporary folder and compares the files with fresh renders. Both
 * tests walk the same design list, so a new design is covered without a change here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "effects/EffectDesigns.h"
#include "effects/EffectsGenerator.h"
#include "music/SoundFile.h"

namespace {

// Every interface sound: levelled to the common peak, short, silent at both ends (no click
// when it starts or stops), without offset, and the same on every run.
TEST(Effects, EverySoundIsShortLevelledAndCleanAtBothEnds) {
  ASSERT_FALSE(effects::AllEffects().empty());
  for (const effects::EffectDesign& design : effects::AllEffects()) {
    SCOPED_TRACE(design.name);
    const auto sound = effects::RenderEffect(design.name);
    ASSERT_TRUE(sound.has_value());
    // At 44100 frames per second the limits below stand for 1764 and 52920 frames.
    const double seconds = static_cast<double>(sound->frames()) / 44100.0;
    EXPECT_GT(seconds, 0.04);
    EXPECT_LT(seconds, 1.2);
    EXPECT_NEAR(sound->Peak(), effects::kEffectPeak, 1e-4);
    for (const auto* channel : {&sound->left(), &sound->right()}) {
      EXPECT_LT(std::fabs(channel->front()), 0.01f);
      // The end must be exactly zero, while the start may be up to 0.01 away from it.
      EXPECT_EQ(channel->back(), 0.0f);
      double sum = 0.0;
      for (float x : *channel) sum += x;
      // The mean of all samples is the channel's offset from zero.
      EXPECT_LT(std::fabs(sum / static_cast<double>(channel->size())), 2e-3);
    }
    const auto again = effects::RenderEffect(design.name);
    EXPECT_EQ(again->left(), sound->left());
    EXPECT_EQ(again->right(), sound->right());
  }
  // An unknown name gives an empty result.
  EXPECT_FALSE(effects::RenderEffect("NoSuchSound").has_value());
}

TEST(Effects, GeneratorWritesOneWavPerSoundThatReadsBackAsRendered) {
  const auto dir = std::filesystem::temp_directory_path() / ("loopstage-effects-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  effects::GenerateEffects(dir);
  for (const effects::EffectDesign& design : effects::AllEffects()) {
    SCOPED_TRACE(design.name);
    int rate = 0;
    const auto file = music::SoundFile::Read(dir / "Sounds" / "Ui" / (design.name + ".wav"), &rate);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(rate, 44100);
    const auto rendered = effects::RenderEffect(design.name);
    // The loop below indexes both buffers by the file's length, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(file->frames(), rendered->frames());
    float worst = 0.0f;
    for (size_t i = 0; i < file->frames(); ++i)
      worst = std::max(worst, std::fabs(file->left()[i] - rendered->left()[i]));
    EXPECT_LE(worst, 1.0f / 32768.0f + 1e-6f);  // 16-bit rounding only
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
