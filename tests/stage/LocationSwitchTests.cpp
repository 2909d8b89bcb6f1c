/*
 * Drives the cute and scary switch, the menu entries and the map loader, and checks that stage,
 * background, interfaces and announcements stay in step. A click flips the side and, on a normal
 * stage, loads the other location and moves the placed characters over; in the sorting puzzle it
 * only flips the side. The menu mode and the loaded stage together decide which side the button
 * takes when it is enabled. Replaced nodes can stay in the tree until a frame has run, so counts
 * of children and characters are taken after Frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "stage/ColorFetcher.h"
#include "stage/MenuModeItem.h"
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

using Scripts::Game::Sorting::ModeFetching::Impls::ColorFetcher;

class LocationSwitchTest : public StageFixture {
 protected:
  // Right after a switch the old background may still hang under the root, waiting to be
  // destroyed. Such children are skipped so that the name is that of the new one; without any live
  // child the result is empty.
  std::string BackgroundName() const {
    engine::Node* root = backgrounds->_backgroundRoot.get();
    for (size_t i = 0; i < root->childCount(); ++i)
      if (!root->child(i)->pendingDestroy()) return root->child(i)->name();
    return "";
  }
};

TEST_F(LocationSwitchTest, TheSwitchCarriesThePlacedCharactersCellByCellAndTheyPlayAtOnce) {
  BuildScene({{CharacterType::Orange}, {CharacterType::Red}}, GameModeType::Music);
  std::vector<GameModeType> announced;
  button->OnModeChange().Subscribe([&](GameModeType m) { announced.push_back(m); });
  // Cells 0 and 3 are filled with a gap between them, so characters packed together or moved to
  // other cells would be noticed.
  Cell(0)->SetCharacter(items[0]);
  items[0]->UseItem();
  Cell(3)->SetCharacter(items[1]);
  items[1]->UseItem();
  Frames(10);
  // The old location is kept only to compare addresses; it must not be dereferenced once the click
  // has replaced it.
  GameplayLocation* cute = location();
  // Emptied after the placements, so that only what the switch itself spawns is compared.
  spawnedTemplates.clear();

  button->Click();
  ASSERT_NE(location(), cute);
  EXPECT_EQ(location()->Mode(), GameModeType::Scary);
  EXPECT_EQ(announced, std::vector<GameModeType>{GameModeType::Scary});
  EXPECT_EQ(spawnedTemplates,
            (std::vector<std::string>{"Prefabs/Characters/Scary/Orange", "Prefabs/Characters/Scary/Red"}));
  // Cell looks into the current location, so this walks the new stage.
  for (int i = 0; i < static_cast<int>(location()->Cells().size()); ++i) {
    Character* c = Cell(i)->CurrentCharacter();
    if (i == 0 || i == 3) {
      ASSERT_NE(c, nullptr) << "cell " << i;
      EXPECT_EQ(c->MyType(), i == 0 ? CharacterType::Orange : CharacterType::Red);
    } else {
      EXPECT_EQ(c, nullptr) << "cell " << i;
    }
  }
  // Resetting a cell gives its item back, so the move must not leave the items free while their
  // characters stand on the new stage.
  EXPECT_TRUE(items[0]->Used() && items[1]->Used()) << "the items stay used";
  Frames(1);
  EXPECT_TRUE(Cell(0)->CurrentCharacter()->node().GetComponentInChildren<engine::Animator>(true)->enabled())
      << "the new stage plays them at once";
  // The count is 2 and not 4, because the frame above has removed the two characters of the old
  // stage.
  EXPECT_EQ(location()->Characters().size(), 2u) << "the old characters left with their stage";
  EXPECT_EQ(BackgroundName(), "Background_Scary");
  EXPECT_TRUE(button->_scaryModePanel->activeSelf());
  EXPECT_FALSE(button->_cuteModePanel->activeSelf());
}

// One load: the mode asked for, the side of the switch beforehand, and the mode the loaded stage
// must report.
struct LoadCase {
  GameModeType menuMode;
  bool scarySwitch;
  GameModeType stage;
};

TEST_F(LocationSwitchTest, EachMenuModeLoadsTheStageOfItsSideWithItsBackground) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Music);
  // Cute and Scary are each paired with the opposite side of the switch to show that they ignore
  // it. Creative gives the cute stage even with the switch on scary, while Music follows the
  // switch both ways.
  const std::vector<LoadCase> cases = {{GameModeType::Cute, true, GameModeType::Cute},
                                       {GameModeType::Scary, false, GameModeType::Scary},
                                       {GameModeType::Creative, true, GameModeType::Cute},
                                       {GameModeType::Music, false, GameModeType::Cute},
                                       {GameModeType::Music, true, GameModeType::Scary}};
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(MemberName(c.menuMode) + (c.scarySwitch ? " with the switch scary" : " with the switch cute"));
    // The two values are equal exactly when the switch is on the wrong side: cute (true) while
    // scary is wanted (true), or the reverse. One click then corrects it.
    if (button->IsCuteMode() == c.scarySwitch) button->Click();
    Frames(1);
    map->LoadLocation(c.menuMode);
    ASSERT_NE(location(), nullptr);
    EXPECT_EQ(location()->Mode(), c.stage);
    EXPECT_EQ(BackgroundName(), "Background_" + MemberName(c.stage));
    // Only the last line of the log is compared, so nothing else in the load may log after the
    // background does.
    EXPECT_EQ(rt().log().lines().back(), MemberName(c.stage)) << "the background writes its mode";
    EXPECT_TRUE(stageUi->activeSelf());
    EXPECT_FALSE(sortingUi->activeSelf());
    // The replaced location leaves the tree only after a frame; the count of children below would
    // be too high without it.
    Frames(1);
    EXPECT_EQ(location()->node().parent(), map->_locationRoot.get());
    EXPECT_EQ(map->_locationRoot->childCount(), 1u) << "the previous location is gone";
  }
}

TEST_F(LocationSwitchTest, TheSortingLocationSwapsTheInterfacesAndUsesTheCuteBackground) {
  // A bare location without cells is enough here, because the test looks only at interfaces,
  // background and switch. The path must be registered before LoadLocation asks for it.
  engine::Templates::Get().Register("Prefabs/Mods/Sorting", [](engine::Node& root) {
    root.AddComponent<GameplayLocation>()._mode = GameModeType::Sorting;
  });
  BuildScene({{CharacterType::Orange}}, GameModeType::Music);
  // The switch is moved to scary first, so the cute background found below cannot simply come from
  // the side of the switch.
  button->Click();
  Frames(1);
  map->LoadLocation(GameModeType::Sorting);
  EXPECT_EQ(location()->Mode(), GameModeType::Sorting);
  EXPECT_FALSE(stageUi->activeSelf());
  EXPECT_TRUE(sortingUi->activeSelf());
  EXPECT_EQ(BackgroundName(), "Background_Cute");

  GameplayLocation* sorting = location();
  // Subscribed after the first click, so the list holds only what the second one announces.
  std::vector<GameModeType> announced;
  button->OnModeChange().Subscribe([&](GameModeType m) { announced.push_back(m); });
  button->Click();
  EXPECT_EQ(location(), sorting) << "in the sorting puzzle the switch loads nothing";
  EXPECT_EQ(announced, std::vector<GameModeType>{GameModeType::Cute});
  EXPECT_TRUE(button->_cuteModePanel->activeSelf());
}

TEST_F(LocationSwitchTest, AMenuEntrySetsTheModeReportsTheStartAndSwapsTheWindows) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Cute);
  // The windows start in the opposite state to the one expected after the selection, so both
  // changes are visible.
  menu->Show();
  game->Hide();
  auto& entry = scene().CreateNode("MusicEntry", &menu->node())->AddComponent<MenuModeItem>();
  entry._mode = GameModeType::Music;
  Frames(1);
  EXPECT_EQ(menu->GameMode(), GameModeType::Cute) << "nothing happens before the press";
  // One call has to set the mode, write the analytics line, swap the windows and load the stage.
  entry.Select();
  EXPECT_EQ(menu->GameMode(), GameModeType::Music);
  EXPECT_TRUE(Logged("<color=green>[Analytics] >> start_game : {\"Music\":\"None\"}</color>"));
  EXPECT_FALSE(menu->Opened());
  EXPECT_TRUE(game->Opened());
  // Music has no stage of its own; with the switch on its cute side the cute stage is loaded.
  EXPECT_EQ(location()->Mode(), GameModeType::Cute);
}

TEST_F(LocationSwitchTest, AnEntryFlaggedToSelectItselfDoesSoAtCreation) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Cute);
  {
    // The fields must be set before the entry wakes, which happens when the batch leaves scope.
    // Woken inside AddComponent, it would not yet see the flag or the mode.
    engine::CreationBatch batch(scene());
    auto& entry = scene().CreateNode("ScaryEntry")->AddComponent<MenuModeItem>();
    entry._mode = GameModeType::Scary;
    entry._selectOnAwake = true;
  }
  EXPECT_EQ(menu->GameMode(), GameModeType::Scary);
  EXPECT_EQ(location()->Mode(), GameModeType::Scary);
}

TEST_F(LocationSwitchTest, TheSwitchIsOfferedOnlyInCreativeAndMusicAndShowsTheSideOfTheLoadedStage) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Music);
  // The flag tells whether the holder of the switch is visible in that menu mode.
  const std::vector<std::pair<GameModeType, bool>> cases = {{GameModeType::Cute, false},
                                                            {GameModeType::Scary, false},
                                                            {GameModeType::Creative, true},
                                                            {GameModeType::Music, true},
                                                            {GameModeType::Sorting, false}};
  for (const auto& [mode, offered] : cases) {
    SCOPED_TRACE(MemberName(mode));
    // Each case begins on the scary side with the scary stage loaded, so keeping that side differs
    // from falling back to cute.
    if (button->IsCuteMode()) button->Click();
    ASSERT_EQ(location()->Mode(), GameModeType::Scary);
    menu->SetGameMode(mode);
    // The button settles its visibility and side when it is enabled, so it is turned off and on to
    // apply the new menu mode.
    button->node().SetActive(false);
    button->node().SetActive(true);
    EXPECT_EQ(button->_holder->activeSelf(), offered);
    EXPECT_FALSE(button->IsCuteMode()) << "shown again over the scary stage, it stays on that side";
    EXPECT_TRUE(button->_scaryModePanel->activeSelf());
    // Without a stage the button can no longer follow what is loaded and has to derive its side
    // from the menu mode.
    map->UnloadLocation();
    button->node().SetActive(false);
    button->node().SetActive(true);
    // With no stage loaded: the Scary menu mode on the scary side, every other mode on the cute one.
    const bool cute = mode != GameModeType::Scary;
    EXPECT_EQ(button->IsCuteMode(), cute);
    EXPECT_EQ(button->_cuteModePanel->activeSelf(), cute);
    EXPECT_EQ(button->_scaryModePanel->activeSelf(), !cute);
    // Puts a stage back for the next case. After the Scary case the switch is still scary, so
    // Music loads the scary stage and the next round needs no click; after the others it loads the
    // cute one and the click flips it.
    map->LoadLocation(GameModeType::Music);
    Frames(1);
  }
}

TEST_F(LocationSwitchTest, TheScaryMenuModeKeepsTheScaryRulesThroughout) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Scary);
  EXPECT_FALSE(button->IsCuteMode());
  EXPECT_FALSE(button->_holder->activeSelf()) << "the switch stays hidden";
  EXPECT_FLOAT_EQ(GameplayLocation::MUSIC_SQUARE_LENGTH(), 6.0f) << "the bar of the 6-s scary loops";
  spawnedTemplates.clear();
  // The item is dragged here rather than set directly, so the whole path from pointer to cell must
  // choose the scary folder.
  DragItemToCell(items[0], 1);
  EXPECT_EQ(spawnedTemplates, std::vector<std::string>{"Prefabs/Characters/Scary/Orange"});

  // Back to the menu and into Music: the switch is shown on its cute side and says so.
  std::vector<GameModeType> announced;
  button->OnModeChange().Subscribe(*button, [&](GameModeType side) { announced.push_back(side); });
  // The unload has to come before the button is enabled again, since a loaded scary stage would
  // hold it on the scary side.
  map->UnloadLocation();  // as the home button does
  menu->SetGameMode(GameModeType::Music);
  button->node().SetActive(false);
  button->node().SetActive(true);
  EXPECT_TRUE(button->IsCuteMode());
  EXPECT_EQ(announced, std::vector<GameModeType>{GameModeType::Cute});
  // The button is enabled a second time with its side already cute, so there is no change to
  // announce.
  button->node().SetActive(false);
  button->node().SetActive(true);
  EXPECT_EQ(announced.size(), 1u) << "no announcement when the side stays";
}

TEST_F(LocationSwitchTest, AColourFetcherShowsTheColourOfTheSideAndFollowsFlips) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Music);
  // Starts on the scary side, so a fetcher that ignored the switch and used its cute colour would
  // fail the first check.
  button->Click();
  Frames(1);
  const glm::vec4 cute(1.0f, 0.8f, 0.9f, 1.0f);
  const glm::vec4 scary(0.2f, 0.1f, 0.3f, 1.0f);
  ColorFetcher* fetcher = nullptr;
  engine::UiImage* image = nullptr;
  {
    // Both colours have to be in place before the fetcher is enabled at the end of the batch,
    // because it colours the image at that moment.
    engine::CreationBatch batch(scene());
    engine::Node* n = scene().CreateNode("Tinted");
    image = &n->AddComponent<engine::UiImage>();
    fetcher = &n->AddComponent<ColorFetcher>();
    fetcher->cuteColor = cute;
    fetcher->scaryColor = scary;
  }
  EXPECT_EQ(image->color, scary) << "enabled while the switch is scary";
  // No frame runs between click and check: the fetcher must react to the announcement itself.
  button->Click();
  EXPECT_EQ(image->color, cute);
  button->Click();
  EXPECT_EQ(image->color, scary);
}

TEST_F(LocationSwitchTest, TheBackgroundHangsFarBehindTheStageAndFillsTheView) {
  BuildScene({{CharacterType::Orange}}, GameModeType::Scary);
  engine::Node* backdrop = backgrounds->_backgroundRoot->child(0)->Find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  auto* renderer = backdrop->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sprite, nullptr) << "the generated art, or a gradient made in code";
  EXPECT_LT(backdrop->worldPosition().z, -20.0f);
  // The size in the sprite's own units times the accumulated scale gives its size in the world.
  const glm::vec2 size = renderer->LocalSize() * glm::vec2(backdrop->lossyScale());
  // It covers the designed 110 x 60 and, when it is a picture, keeps the picture's shape.
  EXPECT_GE(size.x, 110.0f - 0.01f);
  EXPECT_GE(size.y, 60.0f - 0.01f);
  // One side must fit exactly while the other may overshoot, which is the smallest size that
  // covers the area. A 16:9 picture scaled to a width of 110 is 61.875 high, so the width fits and
  // the height exceeds 60.
  EXPECT_TRUE(std::abs(size.x - 110.0f) < 0.01f || std::abs(size.y - 60.0f) < 0.01f);
  // A sprite at most 16 wide counts as the gradient, which may be stretched freely, so its
  // proportions are not compared.
  if (renderer->sprite->size().x > 16.0f) {
    EXPECT_NEAR(size.x / size.y, renderer->sprite->size().x / renderer->sprite->size().y, 1e-3f);
  }
  // The two opposite corners of a 1280 x 720 screen are enough. The lower left of the backdrop
  // must project below 0 on both axes, and the upper right beyond 1280 and 720.
  for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(1280.0f, 720.0f)}) {
    const glm::vec3 p = camera->WorldToScreenPoint(
        backdrop->worldPosition() +
        glm::vec3((corner.x > 0 ? 1.0f : -1.0f) * size.x * 0.5f, (corner.y > 0 ? 1.0f : -1.0f) * size.y * 0.5f, 0.0f));
    if (corner.x > 0) {
      EXPECT_GT(p.x, corner.x);
      EXPECT_GT(p.y, corner.y);
    } else {
      EXPECT_LT(p.x, corner.x);
      EXPECT_LT(p.y, corner.y);
    }
  }
}

}  // namespace
}  // namespace stagetest
