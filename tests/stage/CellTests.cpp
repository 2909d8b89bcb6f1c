/*
 * Exercises the stage's cells: which template a cell spawns, how its body and colour follow
 * selection and occupancy, and when it gives a pad item back. Each test calls BuildScene first,
 * because Cell() and items refer to what that creates. SetCharacter fills a cell and hides its
 * body, and ResetCharacter undoes both. Checks on the location's character list come after at
 * least one frame, when created and destroyed characters have been taken into account.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Configuration.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

class CellTest : public StageFixture {
 protected:
  // The body must have a mesh renderer on it or below it, as the result of the search is
  // dereferenced unchecked.
  glm::vec4 BodyColor(const CharacterCell* cell) const {
    return cell->_body->GetComponentInChildren<engine::MeshRenderer>(true)->color;
  }
};

TEST_F(CellTest, TheStageHasNamedCellsInARowWithBodiesShownAndTheRestColour) {
  BuildScene({{CharacterType::Orange}});
  const auto& cells = location()->Cells();
  ASSERT_GE(cells.size(), 6u);
  ASSERT_LE(cells.size(), 8u);
  const glm::vec4 rest = Configuration::Data()->GetCellColor(false);
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->node().name(), "Cell" + std::to_string(i));
    // Index, name, sibling order and left-to-right position all agree, which lets the tests
    // address a cell by number.
    EXPECT_EQ(cells[i]->node().SiblingIndex(), static_cast<int>(i));
    EXPECT_TRUE(cells[i]->_body->activeSelf());
    EXPECT_EQ(BodyColor(cells[i]), rest);
    if (i > 0) {
      EXPECT_GT(cells[i]->node().worldPosition().x, cells[i - 1]->node().worldPosition().x);
    }
    const glm::vec2 p = CellPoint(static_cast<int>(i));
    EXPECT_GT(p.y, kPadHeight) << "every cell is seen above the pad";
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, static_cast<float>(rt().screen().width()));
  }
}

TEST_F(CellTest, TheSwitchSideAndTheModePickTheTemplateFolder) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Music);
  const std::vector<std::pair<GameModeType, std::string>> cases = {
      {GameModeType::Cute, "Prefabs/Characters/Cute/Orange"},
      {GameModeType::Scary, "Prefabs/Characters/Scary/Orange"},
      {GameModeType::Creative, "Prefabs/Characters/Cute/Orange"},
      {GameModeType::Music, "Prefabs/Characters/Cute/Orange"}};
  for (const auto& [mode, path] : cases) {
    SCOPED_TRACE(MemberName(mode));
    // The list collects requests for the whole test, so it is emptied to hold just this round's
    // request.
    spawnedTemplates.clear();
    // With a mode given, the argument picks the folder, whatever mode the location was loaded in;
    // Creative and Music share the Cute templates.
    Cell(1)->SetCharacter(items[0], mode);
    EXPECT_EQ(spawnedTemplates, std::vector<std::string>{path});
    ASSERT_NE(Cell(1)->CurrentCharacter(), nullptr);
    EXPECT_EQ(Cell(1)->CurrentCharacter()->Cell.get(), Cell(1));
    EXPECT_EQ(Cell(1)->CurrentCharacter()->node().localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(Cell(1)->_body->activeSelf());
    Cell(1)->ResetCharacter();
    // Lets the removed character go before the next one is put on the same cell.
    Frames(1);
  }
  button->Click();  // the switch to the scary side
  spawnedTemplates.clear();
  // No mode is given here, so the side of the switch decides, although the scene was loaded as
  // Music.
  Cell(2)->SetCharacter(items[0]);
  EXPECT_EQ(spawnedTemplates, std::vector<std::string>{"Prefabs/Characters/Scary/Orange"});
}

TEST_F(CellTest, TheHighlightShowsTheSelectedColourAndResetRestoresTheCell) {
  BuildScene({{CharacterType::Orange}});
  const auto catalogue = Configuration::Data();
  Cell(2)->SetSelected(true);
  EXPECT_TRUE(Cell(2)->Selected());
  EXPECT_EQ(BodyColor(Cell(2)), catalogue->GetCellColor(true));
  Cell(2)->SetSelected(false);
  EXPECT_EQ(BodyColor(Cell(2)), catalogue->GetCellColor(false));

  Cell(2)->SetSelected(true);
  Cell(2)->ResetCharacter();  // never held a character: only colour and body
  EXPECT_EQ(BodyColor(Cell(2)), catalogue->GetCellColor(false));
  EXPECT_TRUE(Cell(2)->_body->activeSelf());
  EXPECT_EQ(Cell(2)->PadItem(), nullptr);
}

TEST_F(CellTest, ClearingTheCellReturnsItsItemOnceAndRemovesTheCharacter) {
  BuildScene({{CharacterType::Orange}});
  Cell(0)->SetCharacter(items[0]);
  // Marks the item as used, so the check after the reset shows that the reset is what frees it.
  items[0]->UseItem();
  Frames(1);
  Character* character = Cell(0)->CurrentCharacter();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(location()->Characters().size(), 1u);
  Cell(0)->ResetCharacter();
  EXPECT_FALSE(items[0]->Used());
  // The cell lets go of the character at once, while the location's list is looked at only after a
  // frame has run.
  EXPECT_EQ(Cell(0)->CurrentCharacter(), nullptr);
  Frames(1);
  EXPECT_TRUE(location()->Characters().empty()) << "the destroyed character left the list";
  EXPECT_EQ(Cell(0)->PadItem(), items[0]) << "the cell remembers the item";
  EXPECT_EQ(Cell(0)->CurrentCharacterType(), CharacterType::Orange);
  // The item is in use again (its character stands on another cell by now): a reset of the
  // empty cell leaves it so.
  items[0]->UseItem();
  Cell(0)->ResetCharacter();
  EXPECT_TRUE(items[0]->Used()) << "an empty cell frees no item";
}

TEST_F(CellTest, ARewardCharacterDancesAtBarStarts) {
  BuildScene({{CharacterType::Orange}});
  Cell(0)->SetCharacter(items[0], GameModeType::Cute, true);
  // One frame is enough for the dance to begin, and the test starts no sound for it.
  Frames(1);
  auto* animator = Cell(0)->CurrentCharacter()->node().GetComponentInChildren<engine::Animator>(true);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->currentState(), "Play");
}

TEST_F(CellTest, AKindWithoutATemplateLeavesTheCellEmpty) {
  BuildScene({{CharacterType::None}});
  Cell(0)->SetCharacter(items[0]);
  // None goes into the path like any other kind, and the miss is logged because no template exists
  // there.
  EXPECT_TRUE(Logged("Template not found: Prefabs/Characters/Cute/None"));
  EXPECT_EQ(Cell(0)->CurrentCharacter(), nullptr);
  EXPECT_TRUE(Cell(0)->_body->activeSelf());
  // Two frames pass first, so a character that joined the list late would be noticed as well.
  Frames(2);
  EXPECT_TRUE(location()->Characters().empty());
}

TEST_F(CellTest, CharactersTakeTheCatalogueSoundOnceAndStill) {
  BuildScene({{CharacterType::Red}});
  Cell(0)->SetCharacter(items[0]);
  Character* c = Cell(0)->CurrentCharacter();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->MyAudio(), nullptr);
  EXPECT_FALSE(c->MyAudio()->loop());
  const auto* row = Configuration::Data()->GetCharacterInfo(GameModeType::Cute, CharacterType::Red);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(c->MyAudio()->clip(), row->Sound()) << "the catalogue's clip (none when the sound is not generated)";
}

}  // namespace
}  // namespace stagetest
