#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "art/ArtGenerator.h"
#include "art/ContactSheet.h"
#include "art/FigureStudio.h"
#include "art/UiArt.h"
#include "support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;

// The generated resources of this build tree (the "assets" target writes them).
fs::path Generated() { return fs::path(LOOPSTAGE_BINARY_DIR) / "resources"; }

int AlphaAt(const art::Picture& p, int x, int y) { return p.rgba[static_cast<size_t>((y * p.width + x) * 4 + 3)]; }

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The sprites the game's windows and templates name, and which of them are 9-sliced.
struct SpriteCase {
  const char* path;
  bool sliced;
};
const SpriteCase kSprites[] = {
    {"UI/Pad/BaseBack", true},
    {"UI/Pad/RecordBack", true},
    {"UI/Pad/DragSprite", true},
    {"UI/Pad/Locked", true},
    {"UI/Pad/RecordingBack", false},
    {"UI/Pad/RecordingCheck", false},
    {"UI/Plate", true},
    {"UI/Button", true},
    {"UI/ButtonPressed", true},
    {"UI/Panel", true},
    {"UI/Cute/Plate", true},
    {"UI/Cute/Button", true},
    {"UI/Cute/ButtonPressed", true},
    {"UI/Cute/Panel", true},
    {"UI/Scary/Plate", true},
    {"UI/Scary/Button", true},
    {"UI/Scary/ButtonPressed", true},
    {"UI/Scary/Panel", true},
    {"UI/Icons/Play", false},
    {"UI/Icons/Stop", false},
    {"UI/Icons/Record", false},
    {"UI/Icons/Settings", false},
    {"UI/Icons/Restart", false},
    {"UI/Icons/Switch", false},
    {"UI/Icons/Home", false},
    {"UI/Icons/Close", false},
    {"UI/Icons/Microphone", false},
    {"UI/Slider/Track", true},
    {"UI/Slider/Fill", true},
    {"UI/Slider/Handle", false},
    {"UI/Toggle/Back", true},
    {"UI/Toggle/Knob", false},
    {"UI/Toggle/Check", false},
    {"UI/Restart/Ring", false},
    {"UI/Restart/RingBack", false},
    {"UI/Recorder/WaveBar", true},
    {"UI/Sorting/Tube", false},
    {"UI/Sorting/TubeFront", false},
    {"UI/Sorting/Creature", false},
    {"UI/Map/Backdrop", false},
    {"UI/Map/Disc", false},
    {"UI/Map/Halo", false},
    {"UI/Map/Way", true},
    {"UI/Map/Stem", false},
    {"UI/Map/FrameOpen", false},
    {"UI/Map/FrameDone", false},
    {"UI/Map/Earned", false},
    {"UI/Map/Mark", false},
    {"UI/Backgrounds/Cute", false},
    {"UI/Backgrounds/Scary", false},
};

// Every character has a cute and a scary icon: at least 256 pixels square, transparent in the
// top corners (it sits on any plate) and opaque in the middle (the face).
TEST(ArtTest, EveryKindHasAnIconOnBothSides) {
  const auto kinds = art::PlayableKinds();
  ASSERT_EQ(kinds.size(), 28u);
  for (const char* side : {"Cute", "Scary"}) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(side) + "/" + kind);
      const fs::path file = Generated() / "Icons" / side / (kind + ".png");
      const art::Picture icon = art::Picture::Load(file.string());
      ASSERT_GT(icon.width, 0) << file << " is missing or unreadable; build the assets target";
      EXPECT_GE(icon.width, 256);
      EXPECT_EQ(icon.width, icon.height);
      EXPECT_EQ(AlphaAt(icon, 0, 0), 0);
      EXPECT_EQ(AlphaAt(icon, icon.width - 1, 0), 0);
      EXPECT_EQ(AlphaAt(icon, 0, icon.height - 1), 0) << "the shoulders fade out before the edge";
      int opaque = 0;
      for (int y = icon.height * 2 / 5; y < icon.height * 3 / 5; ++y) {
        for (int x = icon.width * 2 / 5; x < icon.width * 3 / 5; ++x) opaque += AlphaAt(icon, x, y) == 255;
      }
      EXPECT_GT(opaque, icon.width * icon.height / 25 * 9 / 10) << "the middle of the icon is the figure";
    }
  }
}

// Cute and scary icons of a kind are different pictures, and kinds differ from each other.
TEST(ArtTest, IconsDifferBetweenSidesAndKinds) {
  const auto cute = ReadBytes(Generated() / "Icons/Cute/Orange.png");
  const auto scary = ReadBytes(Generated() / "Icons/Scary/Orange.png");
  const auto red = ReadBytes(Generated() / "Icons/Cute/Red.png");
  ASSERT_FALSE(cute.empty());
  EXPECT_NE(cute, scary);
  EXPECT_NE(cute, red);
}

// Every sprite the game names exists, is a picture with something drawn in it, and its 9-slice
// borders (where it is sliced) leave a middle to stretch.
TEST(ArtTest, EveryUiSpriteExistsWithValidBorders) {
  for (const auto& c : kSprites) {
    SCOPED_TRACE(c.path);
    const fs::path png = Generated() / (std::string(c.path) + ".png");
    const art::Picture p = art::Picture::Load(png.string());
    ASSERT_GT(p.width, 0) << png << " is missing or unreadable";
    int drawn = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) drawn += p.rgba[i] > 0;
    EXPECT_GT(drawn, p.width * p.height / 50);
    fs::path sidecar = png;
    sidecar.replace_extension(".sprite.json");
    ASSERT_EQ(fs::exists(sidecar), c.sliced);
    if (!c.sliced) continue;
    const auto doc = nlohmann::json::parse(ReadBytes(sidecar), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    ASSERT_TRUE(doc.contains("border"));
    const auto& b = doc["border"];
    ASSERT_TRUE(b.is_array());
    ASSERT_EQ(b.size(), 4u);
    for (const auto& v : b) {
      ASSERT_TRUE(v.is_number());
      EXPECT_GE(v.get<float>(), 0.0f);
    }
    EXPECT_LT(b[0].get<float>() + b[2].get<float>(), static_cast<float>(p.width)) << "left + right";
    EXPECT_LT(b[1].get<float>() + b[3].get<float>(), static_cast<float>(p.height)) << "bottom + top";
  }
}

// The art is the same on every run: a fresh run writes the same bytes as the build did.
TEST(ArtTest, UiArtIsDeterministic) {
  const fs::path dir = testkit::MakeTempDir("art");
  const auto paths = art::GenerateUiArt(dir);
  ASSERT_FALSE(paths.empty());
  for (const auto& path : paths) {
    EXPECT_EQ(ReadBytes(dir / (path + ".png")), ReadBytes(Generated() / (path + ".png"))) << path;
  }
  fs::remove_all(dir);
}

// The icon finish: a light outline around the shape, a shadow below it, and a fade of the
// lowest rows; the shape itself keeps its colour.
TEST(ArtTest, IconFinishOutlinesAndFades) {
  art::Picture disc;
  disc.width = disc.height = 100;
  disc.rgba.assign(100 * 100 * 4, 0);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if ((x - 50) * (x - 50) + (y - 40) * (y - 40) <= 20 * 20 || (y >= 80 && x > 20 && x < 80)) {
        uint8_t* p = &disc.rgba[static_cast<size_t>((y * 100 + x) * 4)];
        p[0] = 200;
        p[1] = 40;
        p[2] = 40;
        p[3] = 255;
      }
    }
  }
  const float white[3] = {1, 1, 1};
  const art::Picture out = art::FinishIcon(disc, 4.0f, white);
  const uint8_t* centre = &out.rgba[static_cast<size_t>((40 * 100 + 50) * 4)];
  EXPECT_EQ(centre[0], 200);
  EXPECT_EQ(centre[3], 255);
  const uint8_t* rim = &out.rgba[static_cast<size_t>((40 * 100 + 72) * 4)];  // 2 px outside the disc
  EXPECT_GT(rim[3], 200);
  EXPECT_GT(rim[0], 230) << "the outline is light";
  EXPECT_EQ(AlphaAt(out, 50, 2), 0) << "far from the shape nothing is drawn";
  EXPECT_LT(AlphaAt(out, 50, 99), 20) << "the bottom row fades out";
  EXPECT_GT(AlphaAt(out, 50, 88), AlphaAt(out, 50, 97));
}

}  // namespace
