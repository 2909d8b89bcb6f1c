// The shipped scene, built as the game builds it: start-up, the settings, the way home, the
// padlock and a drop on the real pad, through the controls a player presses.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "MainSceneFixture.h"
#include "analytics/AnalyticsService.h"
#include "app/Interface.h"
#include "app/PlayMode.h"
#include "app/PreferenceKeys.h"
#include "app/Saves.h"
#include "app/SettingsWindow.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Node.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Templates.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "scene/Theme.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace scenetest {
namespace {

class MainSceneTest : public MainSceneFixture {
 protected:
  // Null when the node is not active, which Node has already recorded as a failure, and also when
  // the node has no slider. Tests therefore assert the result before reading a value.
  engine::Slider* SliderOf(const std::string& name) {
    engine::Node* node = Node(name);
    return node ? node->GetComponent<engine::Slider>() : nullptr;
  }
  // Null both when there is no map and when the map has no location loaded, which is how a test
  // sees that a stage is gone.
  GameplayLocation* Location() { return Map::Instance() ? Map::Instance()->CurrentLocation() : nullptr; }
};

TEST_F(MainSceneTest, StartUpAsksForSixtyFramesAndAppliesTheSavedSettings) {
  // Stored before Build so that start-up itself has to pick the values up; the two differ, so
  // sliders wired to the wrong setting would show.
  engine::Prefs::Get().SetFloat(PreferenceKeys::MusicVolume, 0.25f);
  engine::Prefs::Get().SetFloat(PreferenceKeys::RotationSensitive, 0.75f);
  Build();
  EXPECT_EQ(rt().time().targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  EXPECT_TRUE(scene().FindNode("[Saves.Helper]", true)) << "the first use of the settings makes the helper";
  EXPECT_TRUE(Shown("Menu"));
  EXPECT_FALSE(Shown("Game"));
  // The settings button is reached from inside a stage, so one has to be entered first.
  Enter("Cute");
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("Settings"));
  ASSERT_TRUE(SliderOf("MusicVolume") && SliderOf("RotationSensitive"));
  EXPECT_FLOAT_EQ(SliderOf("MusicVolume")->value(), 0.25f);
  EXPECT_FLOAT_EQ(SliderOf("RotationSensitive")->value(), 0.75f);
}

TEST_F(MainSceneTest, BothSlidersChangeTheSettingsAndTheVolumeIsHeardAtOnce) {
  Build();
  Enter("Cute");
  Tap("SettingsButton");
  ASSERT_TRUE(SliderOf("MusicVolume") && SliderOf("RotationSensitive"));
  SliderOf("MusicVolume")->SetValue(0.4f);
  SliderOf("RotationSensitive")->SetValue(0.9f);
  EXPECT_FLOAT_EQ(Saves::MusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  EXPECT_FLOAT_EQ(Saves::RotationSensitive(), 0.9f);
  Tap("SettingsClose");
  EXPECT_FALSE(Shown("Settings"));
  rt().Pause(true);  // the helper saves on pause
  // The fallback of -1 differs from the expected 0.4, so a value that was never written cannot
  // pass for a saved one.
  EXPECT_FLOAT_EQ(engine::Prefs::Get().GetFloat(PreferenceKeys::MusicVolume, -1.0f), 0.4f);
}

TEST_F(MainSceneTest, GoToMenuIsOfferedOnlyInTheSortingPuzzleAndLeadsToTheMusicStage) {
  Build();
  // The settings window asks only which mode the loaded location has: a bare location of the
  // Sorting mode stands in for the puzzle here.
  engine::Templates::Get().Register("Prefabs/Mods/Sorting", [](engine::Node& root) {
    root.AddComponent<GameplayLocation>()._mode = GameModeType::Sorting;
  });
  // Each round ends back at the menu, since the next Enter needs the menu's entry to tap.
  for (const char* entry : {"Cute", "Scary", "Creative", "Music"}) {
    SCOPED_TRACE(entry);
    Enter(entry);
    Tap("SettingsButton");
    EXPECT_FALSE(Shown("GoToMenuButton"));
    Tap("SettingsClose");
    Tap("HomeButton");
    Frames(1);
  }
  Enter("Sorting");
  ASSERT_EQ(PlayMode::Get().LocationMode(), GameModeType::Sorting);
  EXPECT_FALSE(Shown("Pad")) << "the stage interface hides in the sorting puzzle";
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("GoToMenuButton"));
  Tap("GoToMenuButton");
  // One more frame after the tap's two before the location is looked at.
  Frames(1);
  EXPECT_FALSE(Shown("Settings"));
  ASSERT_NE(Location(), nullptr);
  EXPECT_EQ(Location()->Mode(), GameModeType::Cute) << "Music on the switch's cute side";
  EXPECT_EQ(PlayMode::Get().MenuMode(), GameModeType::Sorting) << "the menu mode is not changed";
  EXPECT_TRUE(Shown("Pad")) << "the stage interface is back";
}

// Escape, as the keyboard sends it: one key press in the next frame.
void PressEscape(engine::Runtime& runtime) {
  runtime.input().QueueKey("Escape");
  runtime.StepFrames(2, 60);
}

TEST_F(MainSceneTest, EscapeClosesTheDialogOnTopElseGoesBackOneScreen) {
  Build();
  PressEscape(rt());
  EXPECT_TRUE(Shown("Menu")) << "the menu has nowhere to go back to";
  Enter("Music");
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("Settings"));
  PressEscape(rt());
  EXPECT_FALSE(Shown("Settings")) << "the dialog closes first";
  EXPECT_TRUE(Shown("Game")) << "and only the dialog";
  Tap("MapButton");
  ASSERT_TRUE(Shown("LevelMap"));
  Interface::Instance()->Windows().Settings->Show();  // drawn over the map
  Frames(1);
  ASSERT_TRUE(Shown("Settings"));
  PressEscape(rt());
  EXPECT_FALSE(Shown("Settings")) << "the settings draw over the map: they close first";
  EXPECT_TRUE(Shown("LevelMap"));
  PressEscape(rt());
  EXPECT_FALSE(Shown("LevelMap"));
  EXPECT_TRUE(Shown("Game"));
  PressEscape(rt());
  EXPECT_TRUE(Shown("Menu")) << "no dialog: back from the stage to the menu";
  EXPECT_FALSE(Shown("Game"));
  EXPECT_EQ(Location(), nullptr);
  Enter("Sorting");
  PressEscape(rt());
  EXPECT_TRUE(Shown("Menu")) << "and from the sorting puzzle";
}

TEST_F(MainSceneTest, TheShareSwitchIsOnByDefaultAndItsChoiceIsSavedAndTold) {
  ::setenv("LOOPSTAGE_ANALYTICS_URL", "http://127.0.0.1:9/v1/events", 1);
  ::setenv("LOOPSTAGE_ANALYTICS_API_KEY", "0f8fad5b-d9cb-469f-a165-70867728950e", 1);
  Build();
  ::unsetenv("LOOPSTAGE_ANALYTICS_URL");
  ::unsetenv("LOOPSTAGE_ANALYTICS_API_KEY");
  Enter("Music");
  Tap("SettingsButton");
  auto* toggle = Node("ShareData")->GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn()) << "on by default";
  ASSERT_TRUE(AnalyticsService::Get().sharing());
  ASSERT_NE(AnalyticsService::Get().queue(), nullptr);
  Tap("ShareData");
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(Saves::ShareAnalytics());
  EXPECT_FALSE(AnalyticsService::Get().sharing()) << "the analytics hear of it at once";
  EXPECT_EQ(AnalyticsService::Get().queue(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsService::kQueueFileName)) << "what waited is gone";
  Saves::Save();
  EXPECT_EQ(engine::Prefs::Get().GetInt(PreferenceKeys::ShareAnalytics, 1), 0);
  Tap("SettingsClose");
  Tap("SettingsButton");
  EXPECT_FALSE(toggle->isOn()) << "the window shows the saved choice";
}

TEST_F(MainSceneTest, HomeSilencesTheStageAndShowsTheMenu) {
  Build();
  Enter("Music");
  // Both points are worked out before the press, so the target is where the cell stood before the
  // drag began.
  Drag(Point("Pad/Orange"), Point("Cell2"));
  ASSERT_NE(Location(), nullptr);
  ASSERT_EQ(Location()->Characters().size(), 1u);
  // Leaves the stage on the other side, so that the last check proves going home resets the side
  // and does not merely find it unchanged.
  Tap("ModeSwitch");
  Frames(1);
  ASSERT_FALSE(PlayMode::Get().IsCuteSide());
  Tap("HomeButton");
  Frames(1);
  EXPECT_EQ(Location(), nullptr) << "the stage is unloaded";
  EXPECT_EQ(PlayMode::Get().LocationMode(), std::nullopt);
  EXPECT_TRUE(Shown("Menu"));
  EXPECT_FALSE(Shown("Game"));
  EXPECT_TRUE(PlayMode::Get().IsCuteSide()) << "the next stage starts on the side the switch shows";
}

// While the menu waits for the player, the stages' pictures (pad icons of both sides, backdrops)
// are read a few a frame, never in the first two frames; entering a stage then reads none of
// them from files, so its first frame does not stall on decoding.
TEST_F(MainSceneTest, TheMenuReadsTheStagePicturesAheadSoEnteringAStageReadsNone) {
  Build();  // the first frame
  const engine::Resources& resources = engine::Resources::Get();
  // A running total of sprites read from files, so the tests below compare differences between two
  // readings, not the number itself.
  const auto reads = [&resources] { return resources.FileLoads<engine::Sprite>(); };
  // Build has run the first frame and the next line runs the second; an unchanged total means that
  // neither the second frame nor anything queued for it read a picture.
  const uint64_t built = reads();
  Frames(1);
  EXPECT_EQ(reads(), built) << "pictures were read in the first two frames";
  // The largest number read in a single frame, kept apart from the total: 60 frames could read 20
  // pictures evenly or all at once, and only this value tells the two apart.
  uint64_t most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const uint64_t before = reads();
    Frames(1);
    most = std::max(most, reads() - before);
  }
  EXPECT_GE(reads() - built, 20u) << "the pad icons of the other side were not read ahead";
  EXPECT_LE(most, 4u) << "too many pictures read in one frame";
  for (const char* entry : {"Scary", "Music", "Creative"}) {
    // Taken before the tap, so the count covers the four frames of Enter as well as the five after
    // it.
    const uint64_t before = reads();
    Enter(entry);
    Frames(5);
    EXPECT_EQ(reads(), before) << "entering " << entry << " read pictures from files";
    Tap("HomeButton");
    Frames(2);
  }
}

TEST_F(MainSceneTest, ADropOnTheRealPadPlacesTheCharacterAndATapSendsItBack) {
  Build();
  Enter("Cute");
  auto* orange = Node("Pad/Orange")->GetComponent<SoundPadItem>();
  ASSERT_NE(orange, nullptr);
  Drag(Point("Orange"), Point("Cell0"));
  auto* cell = Node("Cell0")->GetComponent<CharacterCell>();
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->CurrentCharacter(), nullptr);
  EXPECT_EQ(cell->CurrentCharacterType(), CharacterType::Orange);
  EXPECT_TRUE(orange->Used());
  // The same cell now gets a press and release without movement, which removes the character and
  // frees its pad item for use again.
  Tap("Cell0");
  Frames(1);
  EXPECT_EQ(cell->CurrentCharacter(), nullptr);
  EXPECT_FALSE(orange->Used());
}

// Placed, tapped away, placed on another cell: a tap on the first, now empty cell must not free
// the item of the character that stands on the second, or a drag would put it on a third.
TEST_F(MainSceneTest, ATapOnAnEmptyCellNeverFreesAnItemThatStandsElsewhere) {
  Build();
  Enter("Cute");
  auto* orange = Node("Pad/Orange")->GetComponent<SoundPadItem>();
  ASSERT_NE(orange, nullptr);
  Drag(Point("Pad/Orange"), Point("Cell0"));
  Tap("Cell0");
  Frames(1);
  Drag(Point("Pad/Orange"), Point("Cell1"));
  Tap("Cell0");
  Frames(1);
  EXPECT_TRUE(orange->Used()) << "Orange still stands on cell 1";
  Drag(Point("Pad/Orange"), Point("Cell2"));
  Frames(1);
  int oranges = 0;
  for (const char* name : {"Cell0", "Cell1", "Cell2"}) {
    auto* cell = Node(name)->GetComponent<CharacterCell>();
    ASSERT_NE(cell, nullptr);
    if (cell->CurrentCharacter() && cell->CurrentCharacterType() == CharacterType::Orange) ++oranges;
  }
  EXPECT_EQ(oranges, 1);
  EXPECT_NE(Node("Cell1")->GetComponent<CharacterCell>()->CurrentCharacter(), nullptr);
}

TEST_F(MainSceneTest, ThePadlockOfALockedItemOpensTheLevelMap) {
  Build();
  Enter("Cute");
  ASSERT_FALSE(Shown("LevelMap"));
  engine::Node* purple = Node("Purple");  // locked at first in the catalogue
  ASSERT_NE(purple, nullptr);
  // Checks the starting state first: on an unlocked item the tap below would say nothing about the
  // padlock.
  ASSERT_FALSE(purple->GetComponent<SoundPadItem>()->Unlocked());
  Tap("Purple");
  EXPECT_TRUE(Shown("LevelMap"));
}

TEST_F(MainSceneTest, TheFirstStageOpensTheTutorialOnceAndItCloses) {
  Build(/*tutorialSeen=*/false);
  Enter("Cute");
  ASSERT_TRUE(Shown("Tutorial"));
  Tap("TutorialClose");
  EXPECT_FALSE(Shown("Tutorial"));
  Tap("HomeButton");
  // A second stage is entered in the same run, with the flag set only by the first showing, so
  // this checks that the game records it.
  Enter("Scary");
  EXPECT_FALSE(Shown("Tutorial")) << "once per installation";
}

}  // namespace
// The open level map lies over the stage like a dialog: taps and drags on it, right over a
// character, leave the stage as it was.
TEST_F(MainSceneTest, TapsAndDragsOnTheOpenMapLeaveTheStageAlone) {
  Build();
  Enter("Cute");
  Drag(Point("Pad/Orange"), Point("Cell3"));
  auto* cell = Node("Cell3")->GetComponent<CharacterCell>();
  ASSERT_NE(cell->CurrentCharacter(), nullptr);
  const glm::vec2 over = Point("Cell3");
  Tap("MapButton");
  ASSERT_TRUE(Shown("LevelMap"));
  Press(over);
  Release(over);
  Frames(1);
  Drag(over, over + glm::vec2(300.0f, 0.0f));
  Drag(over + glm::vec2(0.0f, 120.0f), over);
  Frames(1);
  EXPECT_NE(cell->CurrentCharacter(), nullptr) << "the map's touches stay on the map";
  EXPECT_TRUE(Node("Pad/Orange")->GetComponent<SoundPadItem>()->Used());
}

TEST_F(MainSceneTest, APressOnTheOpenSettingsNeverClearsTheCharacterBeneath) {
  Build();
  Enter("Cute");
  Drag(Point("Orange"), Point("Cell3"));
  auto* cell = Node("Cell3")->GetComponent<CharacterCell>();
  ASSERT_NE(cell->CurrentCharacter(), nullptr);
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("Settings"));
  // The volume slider, then the dimmed backdrop, right over the character.
  Press(Point("MusicVolume"));
  Release(Point("MusicVolume"));
  // Cell3's own screen point, so without the dialog in front this press and release would be the
  // tap that clears the character.
  Press(Point("Cell3"));
  Release(Point("Cell3"));
  Frames(1);
  EXPECT_NE(cell->CurrentCharacter(), nullptr) << "presses in the dialog stay in the dialog";
  Tap("SettingsClose");
  // The same tap with the dialog closed does clear the cell, which shows that the earlier one was
  // held back by the dialog and did not simply miss.
  Tap("Cell3");
  Frames(1);
  EXPECT_EQ(cell->CurrentCharacter(), nullptr);
}

// The WCAG contrast ratio of two sRGB colours.
double Contrast(const glm::vec4& a, const glm::vec4& b) {
  // Relative luminance: each channel is first made linear, then weighted, green most and blue
  // least. The weights add up to 1, so white gives 1 and black 0. Alpha is ignored.
  auto luminance = [](const glm::vec4& c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top whichever argument it was, so the order does not matter and the
  // result is at least 1. White on black gives 1.05 / 0.05 = 21, equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MainSceneTest, TheRestartIconReadsAgainstItsDiscAndItsTrackOnTheAwningOnBothSides) {
  Build();
  Enter("Music");
  auto colour = [this](const char* name) { return Node(name)->GetComponent<engine::UiImage>()->color; };
  // The ring's track, drawn over the awning, must show on it: the bar's progress fills along it.
  // Its colour is the sprite's (read at the top of the ring) under the image's tint.
  const auto file = engine::Resources::Get().Resolve("UI/Restart/RingBack", {".png"});
  ASSERT_TRUE(file);
  const auto ringBack = engine::ImageFile::LoadPng(*file);
  ASSERT_TRUE(ringBack && ringBack->width == 256);
  const uint8_t* px = &ringBack->rgba[static_cast<size_t>((20 * ringBack->width + 128) * 4)];
  const glm::vec4 drawn = glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
  auto track = [&] {
    const glm::vec4 line = drawn * colour("RestartButton"), awning = colour("TopFrame");
    return Contrast(glm::mix(awning, line, line.a), awning);
  };
  EXPECT_GE(Contrast(colour("RestartButton/Icon"), colour("RestartButton/Disc")), 4.5) << "cute side";
  EXPECT_GE(track(), 1.3) << "cute side";
  Tap("ModeSwitch");
  Frames(2);
  ASSERT_FALSE(PlayMode::Get().IsCuteSide());
  EXPECT_GE(Contrast(colour("RestartButton/Icon"), colour("RestartButton/Disc")), 4.5) << "scary side";
  EXPECT_GE(track(), 1.3) << "scary side";
  EXPECT_NE(colour("RestartButton/Disc"), Theme::Plate()) << "the disc follows the side";
}

}  // namespace scenetest
