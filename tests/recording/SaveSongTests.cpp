/*
 * Checks the saving of a song from the stage: when the button offers it, what the rendered file
 * holds, which folder and name it gets, and what the message says. The tests place a character,
 * tap the button and step frames until the song is finished, then read the file back. The folder
 * depends on HOME and on the answer of xdg-user-dir, so the fixture replaces the environment for
 * each test and restores it afterwards. Without a usable Music folder, songs go to Songs in the
 * data folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources/Resources.h"
#include "recording/RecorderFixture.h"
#include "recording/SaveSongButton.h"

namespace recordertest {
namespace {

// Each case has a home of its own, so the desktop's Music folder of the machine running the tests
// is never written to; a case that wants one puts an xdg-user-dir of its own on the PATH.
class SaveSongTest : public RecorderFixture {
 protected:
  void SetUp() override {
    RecorderFixture::SetUp();
    // The order matters: DesktopMusicFolder takes the PATH from saved_[1]. An unset variable is
    // kept as empty text, since a string cannot be built from a null pointer.
    for (const char* name : {"HOME", "PATH"}) saved_.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
    home_ = dataDir() / "home";
    std::filesystem::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so later tests would otherwise run with this
    // test's home and PATH.
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    RecorderFixture::TearDown();
  }
  // An xdg-user-dir that answers MUSIC with `answer`, first on the PATH.
  void DesktopMusicFolder(const std::string& answer) {
    // The new PATH is built from the saved one, so a second call in a test replaces the script
    // without adding the folder twice.
    const auto bin = dataDir() / "bin";
    std::filesystem::create_directories(bin);
    // The temporary stream closes at the end of this statement, so the script is complete before
    // anything runs it.
    std::ofstream(bin / "xdg-user-dir") << "#!/bin/sh\n[ \"$1\" = MUSIC ] && echo '" << answer << "'\n";
    // Without the execute permission the script could not be run as a command from the PATH.
    std::filesystem::permissions(bin / "xdg-user-dir", std::filesystem::perms::owner_all);
    ::setenv("PATH", (bin.string() + ":" + saved_[1].second).c_str(), 1);
  }
  std::vector<std::pair<std::string, std::string>> saved_;
  std::filesystem::path home_;

  SaveSongButton* Save() const { return Find("SaveSongButton")->GetComponent<SaveSongButton>(); }
  std::vector<std::filesystem::path> Songs() const {
    std::vector<std::filesystem::path> songs;
    std::error_code ec;
    // With the error code, a missing Songs folder gives an empty list and does not throw.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir() / "Songs", ec))
      songs.push_back(entry.path());
    std::sort(songs.begin(), songs.end());
    return songs;
  }
};

TEST_F(SaveSongTest, AnEmptyStageOffersNothingToSave) {
  Start(GameModeType::Music, MicSetup{false, {}});
  Frames(2);
  EXPECT_FALSE(Save()->_button->interactable);
  Tap("SaveSongButton");
  // The tap tests the disabled button, and this call goes past it: Save itself must refuse an
  // empty stage.
  Save()->Save();
  // Twice the 15 frames in which the other tests expect a finished song.
  Frames(30);
  EXPECT_TRUE(Songs().empty());
  EXPECT_FALSE(Logged("Song saved"));
}

TEST_F(SaveSongTest, FourBarsOfTheStageAreRenderedWhileTheMusicGoesOnAndSavedWithAMessage) {
  Start(GameModeType::Music, MicSetup{false, {}});
  Place("Orange", 2);
  Frames(2);
  ASSERT_TRUE(Save()->_button->interactable);
  Tap("SaveSongButton");
  EXPECT_TRUE(Save()->Saving()) << "a song takes a few frames, one part each";
  EXPECT_FALSE(Save()->_button->interactable) << "one song at a time";
  // 15 frames are a quarter of a second of game time, while the song lasts 4 * 211680 / 44100 =
  // 19.2 s, so it cannot be a recording of the running music.
  Frames(15);
  ASSERT_FALSE(Save()->Saving());
  const auto songs = Songs();
  ASSERT_EQ(songs.size(), 1u);
  const std::string name = songs[0].filename().string();
  // The name depends on the clock, so only its length is compared: 17 characters and the
  // extension.
  EXPECT_EQ(name.size(), std::string("2026-12-24-050647.wav").size()) << name;
  EXPECT_TRUE(Logged("Song saved: " + songs[0].string()));

  // 16-bit stereo at 44100 Hz, four cute bars, the character's loop started on each of them.
  const auto wav = audiotest::ReadWav(songs[0]);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->format & 0xffff, 0x0002) << "16-bit PCM";
  ASSERT_EQ(wav->frames, 4 * 211680);
  const auto clip = engine::Resources::Get().Load<engine::SoundClip>("Sounds/Cute/Orange");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frames(), 211680);
  float worst = 0.0f;
  for (int bar = 0; bar < 4; ++bar) {
    // Samples are interleaved, so frame i has its left at 2 * i and its right at 2 * i + 1. Bar 1
    // starts at frame 211680 of the file and is compared with the clip from its beginning again.
    for (int i = 0; i < clip->frames(); ++i)
      for (int c = 0; c < 2; ++c)
        worst = std::max(worst, std::fabs(wav->at(bar * 211680 + i, c) - clip->sample(static_cast<size_t>(2 * i + c))));
  }
  // One and a half 16-bit steps, and the largest difference over both channels of all four bars
  // has to stay within it.
  EXPECT_LE(worst, 1.5f / 32768.0f) << "the loop on every bar, to the 16-bit rounding";

  engine::Node* message = Find("SongMessage");
  ASSERT_NE(message, nullptr) << "a message says where the song went";
  EXPECT_EQ(Save()->_message->text, "Song saved to " + songs[0].string())
      << "without a Music folder the song goes to the data folder, and the message says where";
  Seconds(SaveSongButton::kMessageSeconds + 0.5);
  EXPECT_EQ(Find("SongMessage"), nullptr) << "and goes away";

  Tap("SaveSongButton");
  Frames(15);
  EXPECT_EQ(Songs().size(), 2u) << "a second song never replaces the first";
}

TEST_F(SaveSongTest, SongsGoToThePlayersMusicFolderAndTheMessageSaysWhere) {
  // The folder is not called Music, so the path can come only from the script's answer.
  const auto music = home_ / "Musik";
  DesktopMusicFolder(music.string());
  Start(GameModeType::Music, MicSetup{false, {}});
  Place("Orange", 2);
  Frames(2);
  Tap("SaveSongButton");
  Frames(15);
  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(music / "Loopstage")) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u) << "the Loopstage folder is made in the Music folder";
  EXPECT_TRUE(Songs().empty());
  // The home folder at the start of the path is shortened to a tilde in the message.
  EXPECT_EQ(Save()->_message->text, "Song saved to ~/Musik/Loopstage/" + saved[0].filename().string());
}

TEST_F(SaveSongTest, AMusicFolderThatIsTheHomeFolderMeansNoneIsSet) {
  DesktopMusicFolder(home_.string());  // what xdg-user-dir answers without a configured folder
  Start(GameModeType::Music, MicSetup{false, {}});
  EXPECT_EQ(SaveSongButton::SongFolder(), dataDir() / "Songs");
  DesktopMusicFolder("relative/Music");
  EXPECT_EQ(SaveSongButton::SongFolder(), dataDir() / "Songs") << "an answer that is no absolute path is no folder";
}

TEST_F(SaveSongTest, ASongOfTheSameSecondGetsANameOfItsOwn) {
  Start(GameModeType::Music, MicSetup{false, {}});
  // Taken once and passed to both calls, so the clock cannot move on between the two names.
  const std::time_t when = std::time(nullptr);
  const auto first = SaveSongButton::SongPath(when);
  EXPECT_EQ(first.parent_path(), dataDir() / "Songs");
  // The first name has to exist on disk before the second is asked for, because SongPath itself
  // writes nothing. The contents do not matter.
  ASSERT_TRUE(engine::Files::WriteAllBytes(first, {1, 2, 3}));
  const auto second = SaveSongButton::SongPath(when);
  EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
}

}  // namespace
}  // namespace recordertest
