/*
 * Runs a menu window and its music through simulated time, then checks both the reported level and
 * the sound written to the mix file. Each Seconds call moves the run and the file forward
 * together, so the time windows passed to Rms are sums of the calls made before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/MenuMusic.h"
#include "app/UiSounds.h"
#include "app/WindowCore.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Node.h"

namespace {

// A menu window and the menu music watching it, with the mix written to a file.
class MenuMusicTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::RegisterAudioLoaders();
    audio = &InstallFileOutput();
    menu = &scene().CreateNode("Menu")->AddComponent<WindowCore>();
    music = &scene().CreateNode("Systems")->AddComponent<MenuMusic>();
    music->_menu.Reset(menu);
  }

  // RMS of the left channel between two times (seconds from the start of the run).
  double Rms(double from, double to) const {
    // The file is read afresh on each call. A missing file or an empty window gives -1, which no
    // real RMS can be, so it cannot pass as silence.
    const auto wav = audiotest::ReadWav(mixPath());
    if (!wav) return -1.0;
    double sum = 0.0;
    long n = 0;
    for (long i = std::lround(from * 44100); i < std::lround(to * 44100) && i < wav->frames; ++i, ++n)
      sum += static_cast<double>(wav->at(static_cast<int>(i), 0)) * wav->at(static_cast<int>(i), 0);
    return n ? std::sqrt(sum / static_cast<double>(n)) : -1.0;
  }

  engine::AudioSystem* audio = nullptr;
  WindowCore* menu = nullptr;
  MenuMusic* music = nullptr;
};

TEST_F(MenuMusicTest, FadesInWithTheMenuOutWithTheStageAndBackOnTheWayHome) {
  Seconds(3.0);
  EXPECT_FLOAT_EQ(music->Level(), MenuMusic::kVolume);
  const double early = Rms(0.0, 0.25);
  const double full = Rms(2.0, 3.0);
  EXPECT_GT(full, 0.01) << "the loop plays while the menu is open";
  EXPECT_LT(early, full * 0.5) << "it fades in rather than starting at full level";

  menu->Hide();  // a stage opens
  Seconds(0.5);
  EXPECT_GT(music->Level(), 0.0f) << "still fading";
  Seconds(0.5);
  EXPECT_EQ(music->Level(), 0.0f);
  Seconds(1.0);
  // Hide came at 3.0 s and the level was zero by 4.0 s; starting at 4.2 s keeps the fade's tail
  // out.
  EXPECT_EQ(Rms(4.2, 5.0), 0.0) << "silent on the stage";

  menu->Show();  // home again
  Seconds(2.0);
  // Show came at 5.0 s, so this window skips the first second of the new fade.
  EXPECT_GT(Rms(6.0, 7.0), 0.01);
}

TEST_F(MenuMusicTest, ARunWithoutInterfaceSoundsHasNoMenuMusic) {
  UiSounds::SetEnabled(false);
  Seconds(2.0);
  EXPECT_EQ(music->Level(), 0.0f);
  EXPECT_EQ(Rms(0.0, 2.0), 0.0);
}

}  // namespace
