/*
 * Checks how settings travel between the preference store and the values held in memory. The first
 * read through Saves loads them and brings a helper node into the scene; setters then change
 * memory only, and pausing, losing focus, destroying the helper or an explicit Save writes them
 * back. Stored values must therefore be prepared before the first read of a run.
 */
#include <gtest/gtest.h>

#include "app/GameStatusHelper.h"
#include "app/Saves.h"
#include "app/TutorialWindow.h"
#include "platform/storage/Prefs.h"
#include "support/HeadlessFixture.h"

namespace {

class SavesTest : public testkit::HeadlessFixture {
 protected:
  engine::Prefs& prefs() { return engine::Prefs::Get(); }
  // Counts nodes by name over the whole tree; returning true keeps the walk going after a match,
  // so duplicates are found too.
  size_t HelperCount() {
    size_t n = 0;
    scene().root().Walk([&](engine::Node& node) {
      if (node.name() == GameStatusHelper::OBJECT_NAME) ++n;
      return true;
    });
    return n;
  }
};

TEST_F(SavesTest, FirstUseOnAnEmptyStoreGivesDefaultsAndOneHelper) {
  // Must come before the first read, since reading a setting is what creates the helper.
  EXPECT_FALSE(GameStatusHelper::Created());
  EXPECT_FLOAT_EQ(Saves::MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Saves::RotationSensitive(), 0.5f);
  EXPECT_FALSE(Saves::TutorialShown());
  EXPECT_TRUE(GameStatusHelper::Created());
  GameStatusHelper::Create();
  EXPECT_EQ(HelperCount(), 1u);
}

TEST_F(SavesTest, TutorialShownReadsTrueOnlyForOne) {
  // Any stored number other than 1 counts as not shown, so the window may still open.
  prefs().SetInt("TutorialShown", 2);
  EXPECT_FALSE(Saves::TutorialShown());
  auto& tutorial = scene().CreateNode("Tutorial")->AddComponent<TutorialWindow>();
  tutorial.node().SetActive(false);
  tutorial.TryToShow();
  EXPECT_TRUE(tutorial.Opened());
  EXPECT_EQ(prefs().GetInt("TutorialShown"), 2) << "stored only at the next save";
  tutorial.Hide();
  tutorial.TryToShow();
  EXPECT_FALSE(tutorial.Opened()) << "shown once";
  // Pausing saves, and the 2 in the store is replaced by the 1 that showing the window left in
  // memory.
  rt().Pause(true);
  EXPECT_EQ(prefs().GetInt("TutorialShown"), 1);
}

TEST_F(SavesTest, WhichApplicationEventsSave) {
  Saves::SetMusicVolume(0.3f);
  Frames(1);
  struct Case {
    const char* name;
    std::function<void()> raise;
    bool saves;
  };
  const Case cases[] = {
      {"resume", [&] { rt().Pause(false); }, false},
      {"focus gained", [&] { rt().Focus(true); }, false},
      {"pause", [&] { rt().Pause(true); }, true},
      {"focus lost", [&] { rt().Focus(false); }, true},
  };
  for (const Case& c : cases) {
    // With the key gone, its presence afterwards proves that this very event wrote it, not an
    // earlier case.
    prefs().DeleteKey("MusicVolume");
    c.raise();
    EXPECT_EQ(prefs().HasKey("MusicVolume"), c.saves) << c.name;
    if (c.saves) {
      EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume"), 0.3f) << c.name;
    }
  }
}

TEST_F(SavesTest, DestroyingTheHelperSaves) {
  Saves::SetRotationSensitive(0.8f);
  engine::Destroy(scene().FindNode(GameStatusHelper::OBJECT_NAME));
  // Destruction is completed by the frame, and the save is checked after it.
  Frames(1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("RotationSensitive"), 0.8f);
}

TEST_F(SavesTest, StoredValuesAreLoadedAtFirstUse) {
  prefs().SetFloat("MusicVolume", 0.25f);
  prefs().SetFloat("RotationSensitive", 2.0f);
  prefs().SetInt("TutorialShown", 1);
  EXPECT_FLOAT_EQ(Saves::MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Saves::RotationSensitive(), 2.0f);
  EXPECT_TRUE(Saves::TutorialShown());
}

TEST_F(SavesTest, StoredSettingsOutOfRangeAreClampedWhenRead) {
  struct Case {
    float storedVolume, storedRotation, volume, rotation;
  };
  // Volume is held to 0..1 and rotation to 0..2: a stored 7 reads as 1 and 50 as 2, while 0.4 and
  // 1.5 pass unchanged.
  for (const Case& c : {Case{-3.0f, -1.0f, 0.0f, 0.0f}, Case{7.0f, 50.0f, 1.0f, 2.0f}, Case{0.4f, 1.5f, 0.4f, 1.5f}}) {
    TearDown();  // a fresh run for each case: the settings load once per run
    SetUp();
    prefs().SetFloat("MusicVolume", c.storedVolume);
    prefs().SetFloat("RotationSensitive", c.storedRotation);
    EXPECT_FLOAT_EQ(Saves::MusicVolume(), c.volume) << c.storedVolume;
    EXPECT_FLOAT_EQ(Saves::RotationSensitive(), c.rotation) << c.storedRotation;
    Saves::Save();
    EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume"), c.volume) << "the clamped value is what is saved";
  }
}

TEST_F(SavesTest, DrawingQualityReadsOnlyItsThreeStoredValues) {
  using Level = engine::RenderQuality::Level;
  struct Case {
    int stored;
    Level read;
    int saved;
  };
  // Numbers outside 0 to 2 read as Auto, and the next save replaces them with 0, so a stored 3
  // does not survive.
  for (const Case& c : {Case{0, Level::Auto, 0}, Case{1, Level::Low, 1}, Case{2, Level::High, 2},
                        Case{3, Level::Auto, 0}, Case{-1, Level::Auto, 0}}) {
    TearDown();  // a fresh run for each case: the settings load once per run
    SetUp();
    prefs().SetInt("DrawingQuality", c.stored);
    EXPECT_EQ(Saves::DrawingQuality(), c.read) << c.stored;
    Saves::Save();
    EXPECT_EQ(prefs().GetInt("DrawingQuality"), c.saved) << c.stored;
  }
  Saves::SetDrawingQuality(Level::High);
  rt().Pause(true);
  EXPECT_EQ(prefs().GetInt("DrawingQuality"), 2) << "saved with the other settings";
}

}  // namespace
