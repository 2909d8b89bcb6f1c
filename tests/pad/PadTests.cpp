/*
 * Plays the pad as a player would, with simulated presses, moves, releases and taps, and checks
 * what each gesture leaves on the items, the cells, the recorder, the preferences and the log. A
 * test first writes any preference, take or design that must exist beforehand, then builds a scene
 * from a list of kinds, acts, and reads the state back. The items list keeps the order given to
 * BuildScene, not the order shown on the pad, so items[1] is the second kind listed wherever it is
 * displayed. Some effects, such as a new display order or a loaded take, arrive in a later frame,
 * so those tests run frames before they check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Configuration.h"
#include "app/PreferenceKeys.h"
#include "pad/StageShield.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

// The tests count on Orange, Red and Green being unlocked from the start; a catalogue that locked
// one of them would change the expected orders and make its drags do nothing.
constexpr CharacterType P = CharacterType::Orange;
constexpr CharacterType Q = CharacterType::Purple;  // locked at first in the catalogue
constexpr CharacterType R = CharacterType::Red;
// Listed with true after it, this kind becomes a recording slot, which the pad shows after the
// unlocked items and before the locked ones.
constexpr CharacterType S = CharacterType::Record1;
constexpr CharacterType T = CharacterType::Green;

// Adds to the stage fixture the questions these tests ask again and again: which cells are
// highlighted, and whether an item is fully back on the pad.
class PadTest : public StageFixture {
 protected:
  // Writes only the stored flag and tells neither the pad nor the item, so a test that checks the
  // display order afterwards must let a frame pass first.
  void Unlock(CharacterType type, GameModeType side = GameModeType::Cute) {
    engine::Prefs::Get().SetInt(PreferenceKeys::CharacterUnlocked(side, type), 1);
  }
  // Judges by an exact match with the configured highlight colour, so it tells cells apart only
  // while that colour differs from the ordinary one. The cell's body must have a mesh renderer
  // beneath it, as the result of the search is used unchecked.
  bool Highlighted(int cell) const {
    return Cell(cell)->_body->GetComponentInChildren<engine::MeshRenderer>(true)->color ==
           Configuration::Data()->GetCellColor(true);
  }
  // Tests pair this with Highlighted: that one shows the right cell is lit, and a count of 1 shows
  // that no other is.
  int HighlightedCount() const {
    int n = 0;
    for (size_t i = 0; i < location()->Cells().size(); ++i) n += Highlighted(static_cast<int>(i)) ? 1 : 0;
    return n;
  }
  // Somewhere over the stage, away from every cell and above the pad.
  glm::vec2 EmptyStagePoint() const { return {640.0f, 690.0f}; }
  // At rest once the copy of a let-go item has flown home (a fifth of a second).
  bool AtRest(const SoundPadItem* item) {
    // The question itself moves the scene on by 20 frames, so whatever a test checks after calling
    // this is seen in that later state.
    Frames(20);
    // Being unused is not enough: the lifted copy must be hidden, the icon back from its
    // half-transparent 0.5 to 1, and the drag background replaced by the one that fits the item,
    // which differs for items that can record.
    return !item->Used() && !item->DragPanel()->activeSelf() && Icon(item)->color.a == 1.0f &&
           Background(item)->sprite == (item->CanRecording() ? recordBack : baseBack);
  }
};

TEST_F(PadTest, TheDisplayOrderPutsUnlockedItemsFirstThenRecordingSlotsThenLockedOnes) {
  // The expected order depends on catalogue data, so the test stops here if Purple is no longer
  // locked at first, rather than failing later with a puzzling order.
  ASSERT_TRUE(Configuration::Data()->GetCharacterInfo(GameModeType::Cute, Q)->LockedOnStart);
  BuildScene({{P}, {Q}, {R}, {S, true}, {T}});
  // The designed order is Orange, Purple, Red, Record1, Green. Taking the unlocked ones first
  // leaves Orange, Red, Green; the slot follows, and locked Purple drops from second place to
  // last.
  EXPECT_EQ(ItemOrder(), (std::vector<std::string>{"Orange", "Red", "Green", "Record1Slot", "Purple"}));
  EXPECT_TRUE(items[1]->_lockedPanel->activeSelf());
  EXPECT_FALSE(items[0]->_lockedPanel->activeSelf());

  Unlock(Q);
  Frames(1);
  EXPECT_EQ(ItemOrder(), (std::vector<std::string>{"Orange", "Purple", "Red", "Green", "Record1Slot"}))
      << "an unlock shows in the next frame, in the designed place";
}

// Pink is designed second, before Red and Green. While locked it stands fourth, behind both of
// them and Gold; once unlocked it goes to the front, because Gold, the one item designed before
// it, is still locked and stays behind.
TEST_F(PadTest, AnUnlockedItemMovesUpByTheLockedItemsBeforeIt) {
  BuildScene({{CharacterType::Gold}, {CharacterType::Pink}, {R}, {CharacterType::FunBot}, {T}});
  EXPECT_EQ(ItemOrder(), (std::vector<std::string>{"Red", "Green", "Gold", "Pink", "FunBot"}));
  Unlock(CharacterType::Pink);
  Frames(1);
  EXPECT_EQ(ItemOrder(), (std::vector<std::string>{"Pink", "Red", "Green", "Gold", "FunBot"}));
}

TEST_F(PadTest, DraggingAnItemOntoACellHighlightsItAndTheDropPlacesTheCharacter) {
  BuildScene({{P}, {R}});
  SoundPadItem* item = items[1];
  const glm::vec2 from = ItemPoint(item);
  const glm::vec3 itemAt = item->node().worldPosition();
  // The press is deliberately off the item's centre by (12, -8). A panel that jumped to centre
  // itself on the pointer would pass a centred press unnoticed, but here it would end 12 and 8
  // units away from the place checked below.
  PressAt(from + glm::vec2(12.0f, -8.0f));
  EXPECT_EQ(pad->SelectedItem(), item);
  EXPECT_TRUE(item->DragPanel()->activeSelf());
  EXPECT_EQ(item->DragPanel()->parent(), pad->_itemTopSortRoot.get()) << "the panel draws above the pad";
  EXPECT_EQ(Background(item)->sprite, dragSprite);

  const glm::vec2 target = CellPoint(2);
  MoveTo(from + glm::vec2(12.0f, -8.0f), target);
  const glm::vec3 panel = item->DragPanel()->worldPosition();
  EXPECT_NEAR(panel.x, target.x - 12.0f, 0.5f) << "the panel keeps the offset of the press";
  EXPECT_NEAR(panel.y, target.y + 8.0f, 0.5f);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_EQ(HighlightedCount(), 1);

  ReleaseAt(target);
  EXPECT_EQ(pad->SelectedItem(), nullptr);
  ASSERT_NE(Cell(2)->CurrentCharacter(), nullptr);
  EXPECT_EQ(Cell(2)->CurrentCharacter()->MyType(), R);
  EXPECT_EQ(spawnedTemplates, std::vector<std::string>{"Prefabs/Characters/Cute/Red"});
  EXPECT_TRUE(item->Used());
  EXPECT_FLOAT_EQ(Icon(item)->color.a, 0.5f);
  EXPECT_EQ(Background(item)->sprite, dragSprite);
  EXPECT_FALSE(item->DragPanel()->activeSelf());
  // The panel was moved to the pad's top sort root for the drag, so it has to return to its item,
  // or it would stay apart from it once the drag is over.
  EXPECT_EQ(item->DragPanel()->parent(), &item->node());
  EXPECT_EQ(HighlightedCount(), 0) << "no cell stays highlighted after the drop";
  EXPECT_TRUE(Logged("<color=green>[Analytics] >> use_character : {\"Red\":\"Cute\"}</color>"));
  EXPECT_EQ(item->node().worldPosition(), itemAt) << "the item itself never moved";
}

TEST_F(PadTest, ADropOffTheCellsOrOverThePadReturnsTheItem) {
  BuildScene({{P}});
  DragItemTo(items[0], EmptyStagePoint());
  EXPECT_TRUE(AtRest(items[0]));
  EXPECT_TRUE(location()->Characters().empty());
  // The first drop was over the stage but on no cell; this one lands 300 units beside the item,
  // still over the pad.
  DragItemTo(items[0], ItemPoint(items[0]) + glm::vec2(300.0f, 0.0f));
  EXPECT_TRUE(AtRest(items[0]));
  EXPECT_EQ(pad->SelectedItem(), nullptr);
  // Placing a character writes this analytics event, so its absence shows that neither drop
  // counted as a use, even briefly.
  EXPECT_FALSE(Logged("use_character"));
}

TEST_F(PadTest, ACellBehindThePadTakesNoDrop) {
  BuildScene({{P}}, GameModeType::Cute, 720.0f);  // the pad covers the whole screen
  DragItemToCell(items[0], 1);
  EXPECT_EQ(Cell(1)->CurrentCharacter(), nullptr);
  EXPECT_TRUE(AtRest(items[0]));
  EXPECT_EQ(HighlightedCount(), 0);
  // Fills the cell directly, because the pad has just been shown to take no drop there, and the
  // tap check needs a character that could be cleared.
  Cell(1)->SetCharacter(items[0]);
  Tap(CellPoint(1));
  EXPECT_NE(Cell(1)->CurrentCharacter(), nullptr) << "the pad shields the stage behind it from taps";
}

// A design a designer broke (a part's name as a number) refuses that kind: the cell stays empty,
// the item goes back to the pad, and the problem is logged once with its file and field.
TEST_F(PadTest, ADropOfAKindWhoseDesignIsBrokenLeavesTheCellEmptyAndTheItemFree) {
  const auto designs = dataDir() / "designs";
  std::filesystem::create_directories(designs / "Characters" / "Cute");
  std::ofstream(designs / "Characters" / "Cute" / "Orange.json")
      << R"({"parts": [{"name": 5, "shape": "sphere", "radius": 0.2}]})";
  auto paths = engine::Resources::Get().searchPaths();
  // The broken design goes in front of the existing paths so that it is found before the real
  // Orange. The other paths stay, which lets Red still be built at the end.
  paths.insert(paths.begin(), designs);
  engine::Resources::Get().SetSearchPaths(paths);
  BuildScene({{P}, {R}});
  // Two cells are tried so that the design is refused twice; the single report expected below then
  // proves that repeats are not logged again.
  for (int cell : {2, 3}) {
    DragItemToCell(items[0], cell);
    EXPECT_EQ(Cell(cell)->CurrentCharacter(), nullptr);
    EXPECT_TRUE(AtRest(items[0]));
  }
  size_t reports = 0;
  for (const auto& line : rt().log().lines())
    reports += line == "Figure refused: Characters/Cute/Orange.json: parts[0].name: expected a string, got 5";
  EXPECT_EQ(reports, 1u);
  DragItemToCell(items[1], 2);
  EXPECT_NE(Cell(2)->CurrentCharacter(), nullptr) << "other kinds still play";
}

TEST_F(PadTest, ADropOnAFilledCellReplacesItsCharacterAndFreesItsItem) {
  BuildScene({{P}, {R}});
  DragItemToCell(items[0], 3);
  ASSERT_TRUE(items[0]->Used());
  DragItemToCell(items[1], 3);
  EXPECT_EQ(Cell(3)->CurrentCharacter()->MyType(), R);
  EXPECT_TRUE(items[1]->Used());
  EXPECT_TRUE(AtRest(items[0])) << "the replaced character's item is back";
  Frames(1);
  // The replaced character must also leave the location's list; a count of 2 would mean that
  // Orange was still registered behind Red.
  EXPECT_EQ(location()->Characters().size(), 1u);
  DragItemToCell(items[0], 4);
  EXPECT_EQ(Cell(4)->CurrentCharacter()->MyType(), P) << "and can be dragged again";
}

TEST_F(PadTest, ATapOnACellClearsItUnlessTheRecorderIsOpen) {
  BuildScene({{P}, {R}});
  DragItemToCell(items[0], 1);
  DragItemToCell(items[1], 5);
  recorder->Show();
  Tap(CellPoint(1));
  EXPECT_NE(Cell(1)->CurrentCharacter(), nullptr) << "the open recorder shields the stage";
  // The same tap is repeated with only the recorder closed, so the recorder alone explains why the
  // first one cleared nothing.
  recorder->Hide();
  Tap(CellPoint(1));
  EXPECT_EQ(Cell(1)->CurrentCharacter(), nullptr);
  EXPECT_TRUE(AtRest(items[0]));
  EXPECT_NE(Cell(5)->CurrentCharacter(), nullptr) << "only the tapped cell";
  Tap(EmptyStagePoint());
  EXPECT_NE(Cell(5)->CurrentCharacter(), nullptr);
}

TEST_F(PadTest, LockedAndUsedItemsIgnorePresses) {
  BuildScene({{P}, {Q}});
  SoundPadItem* locked = items[1];
  DragItemToCell(locked, 0);
  EXPECT_EQ(Cell(0)->CurrentCharacter(), nullptr);
  EXPECT_FALSE(locked->DragPanel()->activeSelf());
  DragItemToCell(items[0], 2);
  // Pressing without releasing is what shows whether a drag begins, since a selection would be
  // gone again after the release.
  PressAt(ItemPoint(items[0]));
  EXPECT_EQ(pad->SelectedItem(), nullptr) << "a used item does not drag";
  ReleaseAt(ItemPoint(items[0]));
  EXPECT_TRUE(items[0]->Used()) << "it comes back only when its cell is cleared";
}

TEST_F(PadTest, TheLockedOverlayAsksForTheLevelMapWithItsItem) {
  BuildScene({{Q}, {P}});
  std::vector<SoundPadItem*> asked;
  pad->OnUnlockClick().Subscribe([&asked](SoundPadItem* item) { asked.push_back(item); });
  Tap(ItemPoint(items[0]));
  EXPECT_EQ(asked, std::vector<SoundPadItem*>{items[0]});
  Tap(ItemPoint(items[1]));
  EXPECT_EQ(asked.size(), 1u) << "an unlocked item has no padlock";
}

TEST_F(PadTest, InCreativeAnItemWithoutATakeIsGreyAndOpensTheRecorder) {
  BuildScene({{P}, {R}}, GameModeType::Creative);
  // In Creative even kinds listed without the slot flag record, so both ordinary items show the
  // toggle, switched off, and a grey icon at 0.5 until they have a take.
  for (SoundPadItem* item : items) {
    EXPECT_TRUE(item->_recrodItem());
    EXPECT_TRUE(item->_hasRecording->node().activeSelf());
    EXPECT_FALSE(item->_hasRecording->isOn());
    EXPECT_FLOAT_EQ(Icon(item)->color.r, 0.5f);
  }
  Tap(ItemPoint(items[1]));
  EXPECT_TRUE(recorder->Opened());
  EXPECT_EQ(recorder->TargetKind(), items[1]->CharacterType());
  EXPECT_EQ(pad->SelectedItem(), nullptr) << "no drag starts";
}

// The slot flag alone does not make an item record: on the Cute side Record1 behaves like Orange,
// with no toggle and a full-colour icon.
TEST_F(PadTest, ACuteStageShowsNoRecordingToggle) {
  BuildScene({{P}, {S, true}});
  for (SoundPadItem* item : items) {
    EXPECT_FALSE(item->_recrodItem());
    EXPECT_FALSE(item->_hasRecording->node().activeSelf());
    EXPECT_FLOAT_EQ(Icon(item)->color.r, 1.0f);
  }
}

TEST_F(PadTest, AStoredTakeLoadsIntoItsItemAndItsCharacterPlaysIt) {
  // The take has to be stored before the scene is built, so that it is there when the items look
  // for theirs.
  WriteTake(GameModeType::Music, S);
  BuildScene({{P}, {S, true}}, GameModeType::Music);
  SoundPadItem* slot = items[1];
  Frames(3);  // the load completes in a later frame
  ASSERT_NE(slot->CustomAudio(), nullptr);
  EXPECT_EQ(slot->CustomAudio()->frames(), 44100);
  EXPECT_TRUE(slot->_hasRecording->isOn());
  EXPECT_FLOAT_EQ(Icon(slot)->color.r, 1.0f);
  EXPECT_EQ(items[0]->CustomAudio(), nullptr) << "an ordinary item in Music has no take";

  Tap(ItemPoint(slot));  // press and release within 0.1 s
  EXPECT_TRUE(recorder->Opened());
  EXPECT_EQ(recorder->TargetKind(), slot->CharacterType());
  EXPECT_TRUE(AtRest(slot)) << "the drag that the press started ended off a cell";
  // An open recorder shields the stage, so it is closed before the drag to a cell.
  recorder->Hide();

  DragItemToCell(slot, 2);
  ASSERT_NE(Cell(2)->CurrentCharacter(), nullptr);
  // Compares the clips themselves, so a second clip with equal samples would not pass.
  EXPECT_EQ(Cell(2)->CurrentCharacter()->MyAudio()->clip(), slot->CustomAudio())
      << "the character plays the player's take";
  EXPECT_TRUE(Logged("use_character : {\"Record1\":\"Music\"}"));
}

TEST_F(PadTest, FlippingTheSwitchKeepsAUsedItemUsedAndDimmed) {
  BuildScene({{P}, {R}}, GameModeType::Music);
  DragItemToCell(items[0], 0);
  // Flips the stage from Music to Scary, which gives each item another catalogue row and icon. The
  // used look must survive that change, and the character already on the stage keeps its kind.
  button->Click();
  Frames(1);
  EXPECT_TRUE(items[0]->Used());
  EXPECT_FLOAT_EQ(Icon(items[0])->color.a, 0.5f);
  EXPECT_EQ(Background(items[0])->sprite, dragSprite);
  EXPECT_EQ(items[0]->Info()->Mode, GameModeType::Scary) << "the row of the other side";
  EXPECT_EQ(Icon(items[0])->overrideSprite, items[0]->Info()->Icon());
  EXPECT_TRUE(AtRest(items[1]));
  EXPECT_EQ(Cell(0)->CurrentCharacter()->MyType(), P);
}

TEST_F(PadTest, ShowingThePadAgainKeepsTheItemsWhoseCharactersStillStand) {
  BuildScene({{P}, {R}});
  DragItemToCell(items[0], 0);
  DragItemToCell(items[1], 1);
  ASSERT_TRUE(items[0]->Used() && items[1]->Used());
  game->Hide();  // as the puzzle cube does
  // The cell is cleared while the pad is hidden, so showing it again must match each item to the
  // stage as it is now, neither freeing all of them nor keeping all as they were.
  Cell(1)->ResetCharacter();
  game->Show();
  EXPECT_TRUE(items[0]->Used()) << "its character is still on the stage";
  EXPECT_FALSE(AtRest(items[0]));
  EXPECT_TRUE(AtRest(items[1])) << "its cell was cleared meanwhile";
  PressAt(ItemPoint(items[0]));
  EXPECT_EQ(pad->SelectedItem(), nullptr) << "a used item cannot be dragged a second time";
  ReleaseAt(ItemPoint(items[0]));
}

TEST_F(PadTest, TheUnlockFlagIsPerSideAndOnlyForRowsLockedAtFirst) {
  BuildScene({{P}, {Q}});
  items[0]->SetUnlocked(false);
  // The default of -1 tells a stored 0 from a missing key: the flag was really written, and the
  // item still counts as unlocked because its row is not locked at first.
  EXPECT_EQ(engine::Prefs::Get().GetInt("CharacterUnlocked_Cute_Orange", -1), 0);
  EXPECT_TRUE(items[0]->Unlocked()) << "a row not locked at first stays unlocked";
  engine::Prefs::Get().SetInt("CharacterUnlocked_Cute_Purple", 2);
  EXPECT_FALSE(items[1]->Unlocked()) << "only 1 unlocks";
  Unlock(Q, GameModeType::Scary);
  EXPECT_FALSE(items[1]->Unlocked()) << "the scary flag does not unlock the cute row";
  items[1]->SetUnlocked(true);
  EXPECT_EQ(engine::Prefs::Get().GetInt("CharacterUnlocked_Cute_Purple", -1), 1);
  EXPECT_TRUE(items[1]->Unlocked());
}

}  // namespace
// --- tap to place ---

TEST_F(PadTest, AQuickTapLiftsTheItemAndTheNextTapOnACellPlacesIt) {
  BuildScene({{P}, {R}});
  Tap(ItemPoint(items[0]));
  EXPECT_EQ(pad->TapSelectedItem(), items[0]);
  EXPECT_TRUE(items[0]->DragPanel()->activeSelf()) << "the selected item shows lifted";
  EXPECT_FALSE(items[0]->Used());
  Frames(10);
  EXPECT_EQ(pad->TapSelectedItem(), items[0]) << "the selection waits for the next tap";

  Tap(CellPoint(3));
  ASSERT_NE(Cell(3)->CurrentCharacter(), nullptr);
  EXPECT_EQ(Cell(3)->CurrentCharacterType(), P);
  EXPECT_TRUE(items[0]->Used());
  EXPECT_EQ(pad->TapSelectedItem(), nullptr);
  EXPECT_TRUE(Logged("use_character : {\"Orange\":\"Cute\"}"));
  // The tap that placed it did not also clear the cell it landed on.
  Frames(2);
  EXPECT_NE(Cell(3)->CurrentCharacter(), nullptr);
}

// Where the second tap lands when it is meant to cancel the selection made by the first.
enum class Elsewhere { SameItem, PadBetweenItems, StageAwayFromCells };

// Runs the cancel test once for each place, with a freshly built scene every time, so no selection
// carries over from one place to the next.
class PadTapCancelTest : public PadTest, public ::testing::WithParamInterface<Elsewhere> {};

TEST_P(PadTapCancelTest, ATapAnywhereButACellPutsTheSelectedItemBack) {
  BuildScene({{P}, {R}});
  Tap(ItemPoint(items[0]));
  ASSERT_EQ(pad->TapSelectedItem(), items[0]);
  switch (GetParam()) {
    case Elsewhere::SameItem:
      Tap(ItemPoint(items[0]));
      break;
    case Elsewhere::PadBetweenItems:
      Tap(ItemPoint(items[1]) + glm::vec2(300.0f, 0.0f));
      break;
    case Elsewhere::StageAwayFromCells:
      Tap(EmptyStagePoint());
      break;
  }
  EXPECT_EQ(pad->TapSelectedItem(), nullptr);
  EXPECT_TRUE(AtRest(items[0]));
  for (CharacterCell* cell : location()->Cells()) EXPECT_EQ(cell->CurrentCharacter(), nullptr);
}

// The generated test names end in /0, /1 and /2 in the order listed here, so a failure in /1 is
// the tap on the pad. New places belong at the end to keep those numbers.
INSTANTIATE_TEST_SUITE_P(Taps, PadTapCancelTest,
                         ::testing::Values(Elsewhere::SameItem, Elsewhere::PadBetweenItems,
                                           Elsewhere::StageAwayFromCells));

TEST_F(PadTest, ATapOnAnotherItemSelectsThatOneInstead) {
  BuildScene({{P}, {R}});
  Tap(ItemPoint(items[0]));
  // One tap does two things here: it puts the first item back and selects the second, unlike a
  // second tap on the same item, which only puts it back.
  Tap(ItemPoint(items[1]));
  EXPECT_EQ(pad->TapSelectedItem(), items[1]);
  EXPECT_TRUE(AtRest(items[0]));
  // A selected item can still be dragged: pressing it picks it up again.
  DragItemToCell(items[1], 5);
  ASSERT_NE(Cell(5)->CurrentCharacter(), nullptr);
  EXPECT_EQ(Cell(5)->CurrentCharacterType(), R);
  EXPECT_EQ(pad->TapSelectedItem(), nullptr);
}

// --- open dialogs shield the stage ---

TEST_F(PadTest, APressOnAnOpenDialogNeverClearsTheCellBeneathIt) {
  BuildScene({{P}, {R}});
  DragItemToCell(items[0], 2);
  ASSERT_NE(Cell(2)->CurrentCharacter(), nullptr);
  // A dialog's dimmed backdrop over the whole window, as the scene builds every dialog.
  engine::Node* dialog = scene().CreateNode("Dialog", scene().FindNode("Canvas"));
  dialog->AddComponent<engine::UiRect>().Stretch();
  dialog->AddComponent<engine::UiImage>();
  dialog->AddComponent<StageShield>();
  Frames(1);
  Tap(CellPoint(2));
  EXPECT_NE(Cell(2)->CurrentCharacter(), nullptr) << "the press stayed in the dialog";
  Tap(ItemPoint(items[1]));
  EXPECT_EQ(pad->TapSelectedItem(), nullptr) << "the pad under the dialog takes no tap either";

  // The dialog is switched off, not destroyed, so this also shows that a shield on an inactive
  // node no longer blocks the stage.
  dialog->SetActive(false);
  Frames(1);
  Tap(CellPoint(2));
  EXPECT_EQ(Cell(2)->CurrentCharacter(), nullptr) << "with the dialog closed the tap clears the cell";
}

}  // namespace stagetest
