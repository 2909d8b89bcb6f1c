#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/MenuMusic.h"
#include "app/UiSounds.h"
#include "app/WindowCore.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Node.h"
#include "support/HeadlessFixture.h"

namespace {

// A menu window and the menu music watching it, with the mix written to a file.
class MenuMusicTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::RegisterAudioLoaders();
    engine::AudioSettings settings;
    settings.output = engine::AudioSettings::Output::File;
    settings.outputFile = (dataDir() / "mix.wav").string();
    settings.fixedFps = 60;
    audio = &rt().AddService(std::make_unique<engine::AudioSystem>(settings));
    menu = &scene().CreateNode("Menu")->AddComponent<WindowCore>();
    music = &scene().CreateNode("Systems")->AddComponent<MenuMusic>();
    music->_menu.Reset(menu);
  }

  // RMS of the left channel between two times (seconds from the start of the run).
  double Rms(double from, double to) const {
    SF_INFO info{};
    SNDFILE* f = sf_open((dataDir() / "mix.wav").c_str(), SFM_READ, &info);
    if (!f) return -1.0;
    std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(f, frames.data(), info.frames);
    sf_close(f);
    double sum = 0.0;
    long n = 0;
    for (long i = std::lround(from * 44100); i < std::lround(to * 44100) && i < info.frames; ++i, ++n)
      sum += static_cast<double>(frames[static_cast<size_t>(2 * i)]) * frames[static_cast<size_t>(2 * i)];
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
  EXPECT_EQ(Rms(4.2, 5.0), 0.0) << "silent on the stage";

  menu->Show();  // home again
  Seconds(2.0);
  EXPECT_GT(Rms(6.0, 7.0), 0.01);
}

TEST_F(MenuMusicTest, ARunWithoutInterfaceSoundsHasNoMenuMusic) {
  UiSounds::SetEnabled(false);
  Seconds(2.0);
  EXPECT_EQ(music->Level(), 0.0f);
  EXPECT_EQ(Rms(0.0, 2.0), 0.0);
}

}  // namespace
