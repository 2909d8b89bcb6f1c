/*
 * Runs stage JSON through StageLayout and checks the layout or the refusal that comes back. Most
 * cases edit a copy of the shipped Cute document and hand it to Parse, which gives its reason in
 * an error string. The others call Load, which finds the file through the resource search paths
 * and reports a failure in the log and on the NoticeBoard. The row cases then take a parsed
 * layout, ask RowsFor for an arrangement by aspect ratio and pass it to CellPosition and
 * CameraView.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/NoticeBoard.h"
#include "platform/resources/Resources.h"
#include "stage/StageLayout.h"
#include "support/HeadlessFixture.h"

namespace {

using nlohmann::json;

class StageLayoutTest : public testkit::HeadlessFixture {
 protected:
  // Reads the file from the source tree on each call, so a caller may edit its copy freely. A
  // missing or malformed file makes json::parse throw, which fails the test.
  json Shipped() {
    std::ifstream in(std::filesystem::path(LOOPSTAGE_SOURCE_DIR) / "resources" / "Stages" / "Cute.json");
    return json::parse(in);
  }
};

TEST_F(StageLayoutTest, ShippedLayoutsRead) {
  for (GameModeType mode : {GameModeType::Cute, GameModeType::Scary}) {
    const auto layout = StageLayout::Load(mode);
    ASSERT_TRUE(layout) << MemberName(mode);
    EXPECT_EQ(layout->cellCount, 8);
  }
  EXPECT_FALSE(NoticeBoard::Get().Next()) << "no notice for good stages";
}

// Counts and numbers from the file are range-checked before use: a stage of 10 000 cells, a
// count past an int or a float, wrong types; each is refused with its file and field.
TEST_F(StageLayoutTest, CountsTypesAndRangesAreChecked) {
  struct Case {
    const char* pointer;
    json value;
    // Matched as a substring, so a case may give just the start of a long message.
    const char* reason;
  };
  // The value 1e10 is stored as a floating-point number, so it is refused for its type and the
  // message gives no range, unlike the integer 10000. 1e300 is a finite double but far past a
  // float.
  const Case cases[] = {
      {"/cells", 10000, "Cute.json: cells: expected a whole number from 1 to 32, got 10000"},
      {"/cells", 1e10, "Cute.json: cells: expected a whole number, got 10000000000.0"},
      {"/cells", 0, "cells: expected a whole number from 1 to 32, got 0"},
      {"/cells", "8", "cells: expected a whole number, got a string"},
      {"/cellSpacing", 1e300, "cellSpacing: expected a number from -10000 to 10000, got 1e+300"},
      {"/cellLayer", 40, "cellLayer: expected a whole number from 0 to 31, got 40"},
      {"/cellBody/color", "pink", "cellBody.color: expected"},
      {"/camera/position/1", true, "camera.position[1]: expected a number, got true"},
      {"/camera/fieldOfView", 500, "camera.fieldOfView: expected a number from 1 to 179, got 500"},
      {"/props/0/name", 7, "props[0].name: expected a string, got 7"},
      {"/mode", "Sad", "mode: expected a mode's member name"},
      {"/ring", 3, "ring: expected an object, got 3"},
      {"/characterScale", 0, "characterScale: expected a number from 0.01 to 100, got 0"},
      {"/narrow", json::object(), "narrow: expected a list of at most 8 arrangements"},
      {"/narrow/0/cellsPerRow", 0, "narrow[0].cellsPerRow: expected a whole number from 1 to 32, got 0"},
      {"/narrow/1/staggered", 1, "narrow[1].staggered: expected true or false, got 1"},
      {"/narrow/0/camera/target", "up", "narrow[0].camera.target: expected"},
  };
  for (const Case& c : cases) {
    // A fresh copy keeps one wrong field per case; a fault left from an earlier case could be
    // reported instead.
    json doc = Shipped();
    doc[json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(StageLayout::Parse(doc, &error, "Cute.json")) << c.pointer;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.pointer << ": " << error;
  }
}

// Narrow windows take the narrowest arrangement they fit; its rows hold every cell once, the
// first row at the back, each row centred, and a staggered row never puts a cell right behind
// another.
TEST_F(StageLayoutTest, NarrowWindowsShowTheCellsInRows) {
  json doc = Shipped();
  // The second arrangement leaves out depth and staggered, so it also covers their defaults: rows
  // centred on z = 0 and not shifted.
  doc["narrow"] = json::array({
      {{"maxAspect", 0.6},
       {"cellsPerRow", 3},
       {"rowSpacing", 1.5},
       {"depth", 0.2},
       {"staggered", true},
       {"camera", {{"position", {0, 8, 8}}, {"target", {0, 0.6, 0.2}}, {"fieldOfView", 40}}}},
      {{"maxAspect", 1.4},
       {"cellsPerRow", 4},
       {"rowSpacing", 2.0},
       {"camera", {{"position", {0, 6, 9}}, {"target", {0, 0.6, 0}}, {"fieldOfView", 38}}}},
  });
  std::string error;
  const auto layout = StageLayout::Parse(doc, &error);
  ASSERT_TRUE(layout) << error;
  // 16:9 is about 1.78, above both maxAspect values, so there is no arrangement. CellPosition
  // takes that null as the single row.
  EXPECT_EQ(layout->RowsFor(16.0f / 9.0f), nullptr) << "one row in wide windows";
  EXPECT_EQ(layout->CellPosition(7, layout->RowsFor(2.0f)), glm::vec3(layout->CellX(7), 0.0f, 0.0f));
  ASSERT_NE(layout->RowsFor(1.0f), nullptr);
  EXPECT_EQ(layout->RowsFor(1.0f)->cellsPerRow, 4);
  // maxAspect is inclusive: exactly 1.4 still gets the rows.
  EXPECT_EQ(layout->RowsFor(1.4f)->cellsPerRow, 4);
  ASSERT_NE(layout->RowsFor(0.46f), nullptr);
  // 0.46 is within both limits, 0.6 and 1.4, and the smaller limit wins.
  EXPECT_EQ(layout->RowsFor(0.46f)->cellsPerRow, 3) << "the narrowest that fits, whatever the order in the file";
  EXPECT_FLOAT_EQ(layout->CameraView(layout->RowsFor(0.46f)).fieldOfView, 40.0f);

  const float d = layout->cellSpacing;
  const StageLayout::Rows* square = layout->RowsFor(1.0f);
  // Four columns stand at -1.5, -0.5, 0.5 and 1.5 spacings, and two rows 2.0 apart at z = -1 and
  // 1. Cell 5 is the second in the front row: x = -0.5 d, z = 1.
  const glm::vec3 twoRows[] = {{-1.5f * d, 0, -1}, {-0.5f * d, 0, -1}, {0.5f * d, 0, -1}, {1.5f * d, 0, -1},
                               {-1.5f * d, 0, 1},  {-0.5f * d, 0, 1},  {0.5f * d, 0, 1},  {1.5f * d, 0, 1}};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 at = layout->CellPosition(i, square);
    EXPECT_NEAR(glm::distance(at, twoRows[i]), 0.0f, 1e-5f) << "cell " << i;
  }
  // 3, 2 and 3 cells, the middle row between the others' cells.
  const StageLayout::Rows* tall = layout->RowsFor(0.5f);
  // Rows 1.5 apart and moved by depth 0.2 lie at z = -1.3, 0.2 and 1.7. The staggered row holds
  // one cell fewer, so cells 3 and 4 fill it and cell 5 starts the front row.
  const glm::vec3 threeRows[] = {{-d, 0, -1.3f},      {0, 0, -1.3f}, {d, 0, -1.3f}, {-0.5f * d, 0, 0.2f},
                                 {0.5f * d, 0, 0.2f}, {-d, 0, 1.7f}, {0, 0, 1.7f},  {d, 0, 1.7f}};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 at = layout->CellPosition(i, tall);
    EXPECT_NEAR(glm::distance(at, threeRows[i]), 0.0f, 1e-5f) << "cell " << i;
  }
}

// A broken stage file is logged once and told to the player once, however often it is read.
TEST_F(StageLayoutTest, BrokenStageFileIsLoggedAndNoticedOnce) {
  const auto dir = dataDir() / "res";
  std::filesystem::create_directories(dir / "Stages");
  json doc = Shipped();
  doc["cells"] = 100000;
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before Load reads it.
  std::ofstream(dir / "Stages" / "Cute.json") << doc.dump();
  auto paths = engine::Resources::Get().searchPaths();
  // The first search path wins, so the broken copy hides the shipped stage.
  paths.insert(paths.begin(), dir);
  engine::Resources::Get().SetSearchPaths(paths);
  // Each read must still fail; only the reporting happens once.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(StageLayout::Load(GameModeType::Cute));
  size_t lines = 0;
  for (const auto& line : rt().log().lines())
    lines += line.find("Stages/Cute.json: cells: expected") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  const auto notice = NoticeBoard::Get().Next();
  ASSERT_TRUE(notice);
  EXPECT_EQ(*notice, "The Cute stage could not be loaded; see the log for why.");
  // Next takes a notice off the board, so an empty second answer proves that the three loads
  // queued just one.
  EXPECT_FALSE(NoticeBoard::Get().Next());
}

}  // namespace
