// The player's takes on disk: where they are, that asking about one makes nothing, and that a
// saved take reads back as it was recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/TakeStore.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/SoundClip.h"
#include "support/HeadlessFixture.h"

namespace {

class TakeStoreTest : public testkit::HeadlessFixture {};

TEST_F(TakeStoreTest, AskingAboutATakeMakesNoFolder) {
  const auto path = TakeStore::PathOf(GameModeType::Creative, CharacterType::Orange);
  EXPECT_EQ(path, dataDir() / "Recordings" / "Creative" / "Orange.wav");
  EXPECT_FALSE(TakeStore::Has(GameModeType::Creative, CharacterType::Orange));
  // Removing a take that was never saved must pass quietly and, like the two questions above,
  // create nothing.
  TakeStore::Remove(GameModeType::Creative, CharacterType::Orange);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "Recordings")) << "a question or a removal made a folder";
}

TEST_F(TakeStoreTest, ASavedTakeReadsBackAndARemovedOneIsGone) {
  std::vector<float> samples(4410);
  // A ramp that repeats every 50 samples, from -25/50 = -0.5 up to 24/50 = 0.48, so both signs are
  // covered and nothing is clipped.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (static_cast<float>(i % 50) - 25.0f) / 50.0f;
  ASSERT_TRUE(TakeStore::Save(GameModeType::Music, CharacterType::Record2, samples, 1, 44100));
  EXPECT_TRUE(TakeStore::Has(GameModeType::Music, CharacterType::Record2));
  EXPECT_FALSE(TakeStore::Has(GameModeType::Creative, CharacterType::Record2)) << "one file per menu mode";

  auto request = TakeStore::Load(GameModeType::Music, CharacterType::Record2);
  // Loading may finish in a later frame, so the test runs them one at a time and gives up after
  // 30; the assertion below then reports a load that never ended.
  for (int frame = 0; frame < 30 && !request->isDone(); ++frame) Frames(1);
  ASSERT_TRUE(request->succeeded()) << request->error();
  // With one channel a frame is one sample, so 4410 are expected; a shorter clip must stop the
  // test before the loop indexes read.
  ASSERT_EQ(request->clip()->frames(), 4410);
  const std::vector<float> read = request->clip()->GetData();
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_NEAR(read[i], samples[i], 2.0f / 32767.0f) << i;  // 16 bits, truncated

  TakeStore::Remove(GameModeType::Music, CharacterType::Record2);
  EXPECT_FALSE(TakeStore::Has(GameModeType::Music, CharacterType::Record2));
}

}  // namespace
