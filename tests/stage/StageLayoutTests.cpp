/*
 * Checks that the shipped stage files load and that broken ones are refused with a message naming
 * the field. Shipped returns the real Cute.json as a base that tests spoil in one place, then hand
 * to StageLayout::Parse directly or write to disk for StageLayout::Load. Load failures are also
 * looked up in the log and on the notice board.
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
  // Parses the file anew on each call, so a change made by one case cannot reach the next.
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
    // Searched for as a part of the error, so the ending may be left out.
    const char* reason;
  };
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
  };
  for (const Case& c : cases) {
    json doc = Shipped();
    // The pointer /camera/position/1 replaces the second number of the position, which the error
    // then calls camera.position[1].
    doc[json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(StageLayout::Parse(doc, &error, "Cute.json")) << c.pointer;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.pointer << ": " << error;
  }
}

// A broken stage file is logged once and told to the player once, however often it is read.
TEST_F(StageLayoutTest, BrokenStageFileIsLoggedAndNoticedOnce) {
  const auto dir = dataDir() / "res";
  std::filesystem::create_directories(dir / "Stages");
  json doc = Shipped();
  doc["cells"] = 100000;
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(dir / "Stages" / "Cute.json") << doc.dump();
  auto paths = engine::Resources::Get().searchPaths();
  // In front of the other paths, so this Cute.json is found before the shipped one.
  paths.insert(paths.begin(), dir);
  engine::Resources::Get().SetSearchPaths(paths);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(StageLayout::Load(GameModeType::Cute));
  size_t lines = 0;
  // Each matching line adds 1; three loads must still leave a count of 1.
  for (const auto& line : rt().log().lines())
    lines += line.find("Stages/Cute.json: cells: expected") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  const auto notice = NoticeBoard::Get().Next();
  ASSERT_TRUE(notice);
  EXPECT_EQ(*notice, "The Cute stage could not be loaded; see the log for why.");
  // Next has handed out the one notice, so nothing may be left.
  EXPECT_FALSE(NoticeBoard::Get().Next());
}

}  // namespace
