/*
 * Posts notices to the shared board and steps frames to see the banner take them up, show them in
 * order and hide its panel again. The fixture builds the panel and label as nodes and links them
 * to the banner by hand. Failed preference writes reach the player by the same path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/NoticeBanner.h"
#include "app/NoticeBoard.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"
#include "support/HeadlessFixture.h"

namespace {

class NoticeBannerTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::Node* host = scene().CreateNode("Notices");
    banner = &host->AddComponent<NoticeBanner>();
    panel = scene().CreateNode("NoticePanel", host);
    label = &scene().CreateNode("NoticeText", panel)->AddComponent<engine::Label>();
    banner->_panel.Reset(panel);
    banner->_label.Reset(label);
    // The links must be in place before this frame, after which the tests expect the panel to be
    // hidden.
    Frames(1);
  }
  NoticeBanner* banner = nullptr;
  engine::Node* panel = nullptr;
  engine::Label* label = nullptr;
};

TEST_F(NoticeBannerTest, NoticesShowOneAfterAnotherForTheirTimeThenTheBannerHides) {
  EXPECT_FALSE(panel->activeSelf()) << "hidden while there is nothing to say";
  EXPECT_TRUE(NoticeBoard::Post("a", "First"));
  EXPECT_TRUE(NoticeBoard::Post("b", "Second"));
  // The key decides, not the text: "a" is refused although its wording is new.
  EXPECT_FALSE(NoticeBoard::Post("a", "First again")) << "once per key and run";
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "First");
  Seconds(banner->seconds - 0.1);
  EXPECT_EQ(label->text, "First");
  // Together the two waits reach 0.1 s past the first notice's time, enough for the second to
  // replace it.
  Seconds(0.2);
  EXPECT_EQ(label->text, "Second");
  Seconds(banner->seconds + 0.1);
  EXPECT_FALSE(panel->activeSelf());
}

// A save that fails tells the player once per run, with the system's reason.
TEST_F(NoticeBannerTest, AFailedSaveIsNoticedOnce) {
  // A file where the data folder should be: every write fails, whoever runs the test.
  auto& prefs = *rt().GetService<engine::Prefs>();
  prefs.SetInt("a", 1);
  std::filesystem::remove_all(dataDir());
  std::ofstream(dataDir()) << "not a folder";
  EXPECT_FALSE(prefs.Flush());
  EXPECT_FALSE(prefs.Flush());
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  // Searching with rfind at position 0 tests only the prefix, since the system's reason after it
  // varies.
  EXPECT_EQ(label->text.rfind("Your settings could not be saved: cannot create the temporary file: ", 0), 0u)
      << label->text;
  Seconds(banner->seconds + 0.1);
  EXPECT_FALSE(panel->activeSelf()) << "the second failure is not shown again";
  std::filesystem::remove(dataDir());
  std::filesystem::create_directories(dataDir());
}

}  // namespace
