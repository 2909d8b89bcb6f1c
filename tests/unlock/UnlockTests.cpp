// The puzzle-cube mini-game in the shipped scene: the cubes in turn, closing early, the tap rule,
// turning, what an unlock stores, and how blocks slide out or bump back.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/PlayMode.h"
#include "app/PreferenceKeys.h"
#include "app/Saves.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "scene/MainSceneFixture.h"
#include "stage/Character.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"
#include "unlock/PuzzleCube.h"
#include "unlock/PuzzleCubeBlock.h"
#include "unlock/UnlockGame.h"

namespace {

// Drives the unlock game through the whole scene: SetUp builds it, enters the Cute side and keeps
// the game and the locked Purple item. Tests open a cube with Show, act through taps, drags or
// direct calls such as Move, let frames pass and then read nodes, preferences and fields.
// ClearCube is the short way to a win, while the sliding and bumping tests move blocks for real.
// The current cube can be used only after Show, and an item already won is locked again before it
// is shown anew.
class UnlockTest : public scenetest::MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    Build();
    Enter("Cute");
    game = UnlockGame::Instance();
    purple = Node("Purple")->GetComponent<SoundPadItem>();  // locked at first
  }

  // Gives null for a missing node as well as for a missing component, so callers need to assert on
  // one pointer only.
  SoundPadItem* Item(const std::string& name) {
    engine::Node* node = Node(name);
    return node ? node->GetComponent<SoundPadItem>() : nullptr;
  }
  // The default of -1 is no valid cube index, so it tells a key that was never written from a
  // stored 0.
  int CubeId() const { return engine::Prefs::Get().GetInt(PreferenceKeys::PuzzleCubeId, -1); }
  int Stored(GameModeType side, CharacterType type) const {
    return engine::Prefs::Get().GetInt(PreferenceKeys::CharacterUnlocked(side, type), 0);
  }
  // Counts every block of the open cube off, as if each had slid out.
  void ClearCube() {
    PuzzleCube* cube = game->CurrentCube();
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(cube, nullptr);
    // The loop walks its own copy of the list, so RemoveBlock may change the cube's list
    // meanwhile.
    const auto blocks = cube->Blocks();
    for (const auto& block : blocks) cube->RemoveBlock(block.get());
  }
  glm::vec2 ScreenCentre() {
    return {static_cast<float>(rt().screen().width()) * 0.5f, static_cast<float>(rt().screen().height()) * 0.5f};
  }
  // The block that a tap at the point would hit.
  PuzzleCubeBlock* BlockAt(glm::vec2 p) const {
    // Uses the game's own camera and block layer, so the test aims at what the player sees. The
    // ray is 100 units long and gives null when it meets no block.
    const auto hit = engine::Physics::Raycast(game->_camera->ScreenPointToRay(p), 100.0f, game->_blocksLayer);
    return hit ? hit->collider->node().GetComponent<PuzzleCubeBlock>() : nullptr;
  }
  // Closes the open cube and opens the one of Gold's padlock on the scary Music stage.
  void ShowScaryGoldCube() {
    // The stage is switched off while a cube is open, so the cube has to close before the stage's
    // buttons can be used.
    game->Hide();
    Frames(1);
    Tap("HomeButton");
    Enter("Music");
    // Music opens on the cute side; one tap on the switch leads to the scary one.
    Tap("ModeSwitch");
    Frames(1);
    game->Show(Item("Pad/Gold"));
    Frames(1);
  }
  void Hold(glm::vec2 p, int frames) {
    Press(p);
    // The press counts as the first frame, so a hold of 18 frames runs 17 more here.
    Frames(frames - 1);
    Release(p);
  }

  UnlockGame* game = nullptr;
  SoundPadItem* purple = nullptr;
};

TEST_F(UnlockTest, ShowingSwapsTheStageForTheCubeAroundAStillModel) {
  ASSERT_NE(game, nullptr);
  ASSERT_NE(purple, nullptr);
  game->Show(purple);
  Frames(1);
  EXPECT_TRUE(game->Activated());
  EXPECT_TRUE(Shown("Unlock"));
  EXPECT_TRUE(Shown("UnlockHint"));
  EXPECT_FALSE(Shown("UnlockComplete"));
  EXPECT_FALSE(Shown("Game"));
  EXPECT_EQ(engine::Camera::Main(), game->_camera.get()) << "the stage camera is off";
  ASSERT_NE(game->CurrentCube(), nullptr);
  EXPECT_FALSE(game->CurrentCube()->Blocks().empty());
  EXPECT_TRUE(Shown("Cube/Block0"));
  auto* look = Node("Cube/Block0")->GetComponentInChildren<engine::MeshRenderer>(true);
  ASSERT_NE(look, nullptr);
  EXPECT_NE(look->color, glm::vec4(1.0f)) << "blocks take the colours of the character's side";
  engine::Node* model = game->CurrentCube()->_characterRoot->child(0);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetComponent<Character>(), nullptr) << "no Character: it never joins the stage's band";
  EXPECT_EQ(model->GetComponent<engine::AudioPlayer>(), nullptr);
  EXPECT_EQ(model->GetComponentInChildren<engine::Animator>(true), nullptr);
}

TEST_F(UnlockTest, TheEightCubesComeInTurnAndTheIndexWrapsAfterTheEighthUnlock) {
  // Nine rounds, so that the index is seen to wrap: round 7 stores (7 + 1) % 8 = 0, and round 8
  // opens cube 0 again and stores 1.
  for (int round = 0; round < 9; ++round) {
    SCOPED_TRACE(round);
    // The round before has unlocked the item, so it is locked again to be won once more.
    purple->SetUnlocked(false);
    game->Show(purple);
    ASSERT_NE(game->CurrentCube(), nullptr);
    EXPECT_NE(game->CurrentCube()->node().name().find("PuzzleCube_" + std::to_string(round % 8)), std::string::npos)
        << game->CurrentCube()->node().name();
    ClearCube();
    // Read before Hide: the index moves on when the last block is counted off, not when the cube
    // is closed.
    EXPECT_EQ(CubeId(), (round + 1) % 8);
    game->Hide();
    Frames(1);
  }
  EXPECT_EQ(CubeId(), 1);
}

TEST_F(UnlockTest, ClosingBeforeTheLastBlockChangesNothing) {
  game->Show(purple);
  Frames(2);
  // Closes through the button rather than by calling Hide, so the button's connection to the game
  // is tested too.
  Tap("UnlockBack");
  EXPECT_FALSE(game->Activated());
  EXPECT_TRUE(Shown("Game"));
  EXPECT_FALSE(Shown("Unlock"));
  EXPECT_FALSE(purple->Unlocked());
  EXPECT_EQ(CubeId(), -1) << "the index is not even written";
  EXPECT_FALSE(Logged("character_unlocked"));
  EXPECT_NE(engine::Camera::Main(), game->_camera.get()) << "the stage camera is back";
}

TEST_F(UnlockTest, SolvingUnlocksTheRowOfThatSideOnlyAndShowsTheCompletion) {
  game->Show(purple);
  ClearCube();
  Frames(1);
  EXPECT_TRUE(purple->Unlocked());
  // The two sides have separate keys, so winning the cute row must leave the scary one at its
  // default of 0.
  EXPECT_EQ(Stored(GameModeType::Cute, CharacterType::Purple), 1);
  EXPECT_EQ(Stored(GameModeType::Scary, CharacterType::Purple), 0);
  EXPECT_TRUE(Logged("character_unlocked"));
  EXPECT_TRUE(Shown("UnlockComplete"));
  EXPECT_FALSE(Shown("UnlockHint"));
  EXPECT_EQ(Node("UnlockComplete/Banner/Plate/Name")->GetComponent<engine::Label>()->text, "Wizzy joins the band")
      << "the banner names who was won";
  Tap("UnlockFinish");
  Frames(1);
  EXPECT_FALSE(game->Activated());
  EXPECT_FALSE(purple->_lockedPanel->activeSelf()) << "the padlock is gone from the pad";
}

TEST_F(UnlockTest, AWonCharacterWearsANewMarkOnItsSideUntilItIsFirstPlaced) {
  // The same mark node is watched through all the changes of side below: the pad item stays, and
  // only its state follows the side.
  engine::Node* mark = purple->_newMark.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeSelf()) << "a locked item is not new";
  EXPECT_FALSE(Item("Pad/Orange")->_newMark->activeSelf()) << "nor one unlocked from the start";
  game->Show(purple);
  ClearCube();
  Frames(1);
  Tap("UnlockFinish");
  Frames(2);
  // Unlike activeSelf, this also needs the parents to be active, so it shows that the pad is back
  // as well.
  EXPECT_TRUE(mark->activeInHierarchy()) << "back on the stage, the won character is marked";
  // The key is spelled out, so a change of its format fails here instead of silently losing marks
  // already stored.
  EXPECT_EQ(engine::Prefs::Get().GetInt("CharacterNew_Cute_Purple", 0), 1) << "kept for the next start";
  Tap("HomeButton");
  Enter("Scary");
  Frames(2);
  EXPECT_FALSE(mark->activeSelf()) << "the cube won the cute row only";
  Tap("HomeButton");
  Enter("Cute");
  Frames(2);
  ASSERT_TRUE(mark->activeSelf());
  Drag(Point("Pad/Purple"), Point("Cell2"), 12);
  Frames(2);
  ASSERT_TRUE(purple->Used()) << "placed on the stage";
  EXPECT_FALSE(mark->activeSelf()) << "played once: no longer new";
  // The key must be deleted, not set to 0; GetInt with a default of 0 could not tell the two
  // apart.
  EXPECT_FALSE(engine::Prefs::Get().HasKey("CharacterNew_Cute_Purple"));
}

TEST_F(UnlockTest, ReopeningAfterACompletionStartsFromScaleOneAndTheStartRotation) {
  engine::Node& root = *game->_cubeRoot;
  const glm::quat start = root.worldRotation();
  game->Show(purple);
  Drag(ScreenCentre() + glm::vec2(-200, 0), ScreenCentre() + glm::vec2(200, 120), 20);
  EXPECT_GT(std::abs(glm::dot(root.worldRotation(), start)), 0.0f);
  // A quaternion and its negative are the same rotation, hence the absolute value. 1 means no
  // turn, and 0.999 is a turn of 2 x acos(0.999), about 5 degrees, so a smaller one would not
  // count.
  EXPECT_LT(std::abs(glm::dot(root.worldRotation(), start)), 0.999f) << "the drag turned the cube";
  ClearCube();
  Seconds(1.2);
  EXPECT_NEAR(root.localScale().x, 2.0f, 1e-3f) << "the solved cube grows";
  game->Hide();
  // ClearCube has won the item, so it is locked again before the second Show.
  purple->SetUnlocked(false);
  game->Show(purple);
  // No frame runs after Show, so Show itself has to reset the scale and rotation; a reset in a
  // later update would fail here.
  EXPECT_EQ(root.localScale(), glm::vec3(1.0f));
  EXPECT_NEAR(std::abs(glm::dot(root.worldRotation(), start)), 1.0f, 1e-5f);
}

TEST_F(UnlockTest, OnlyAPressReleasedWithinThreeTenthsOfASecondTaps) {
  game->Show(purple);
  Frames(1);
  const glm::vec2 p = ScreenCentre();
  PuzzleCubeBlock* front = BlockAt(p);
  ASSERT_NE(front, nullptr);
  // 18 frames at 60 a second are exactly 0.3 s, the first length that no longer taps; 17 frames
  // are about 0.283 s. The long hold comes first because a tap would set the block moving and
  // spoil the check after it.
  Hold(p, 18);  // 0.3 s
  EXPECT_TRUE(front->CanMove()) << "a press of 0.3 s is no tap";
  Hold(p, 17);
  // The block cannot move again while it slides or bumps, so this holds whether the front block is
  // free or held.
  EXPECT_FALSE(front->CanMove()) << "a shorter one taps the block under it";
}

TEST_F(UnlockTest, TheDragTurnsTheCubeAboutTheWorldAxesScaledByTheSensitivity) {
  game->Show(purple);
  engine::Node& root = *game->_cubeRoot;
  const glm::quat start = root.worldRotation();
  // Sensitivity 0 is tried first: it leaves the cube at its start rotation, which the second
  // measurement also counts from.
  Saves::SetRotationSensitive(0.0f);
  Drag(ScreenCentre(), ScreenCentre() + glm::vec2(300, 200), 20);
  EXPECT_NEAR(std::abs(glm::dot(root.worldRotation(), start)), 1.0f, 1e-6f) << "sensitivity 0 turns nothing";
  Saves::SetRotationSensitive(1.0f);
  Press(ScreenCentre());
  // The move is queued by hand instead of using Drag, so that exactly one frame of turning is
  // measured.
  rt().input().QueuePointerMove(ScreenCentre() + glm::vec2(10, 0));
  Frames(1);
  // 10 px right at 1280 px: -10 x 128 x 0.13 x (1/60) x 1 degrees about world up.
  const float expected = -10.0f * 128.0f * 0.13f / 60.0f;
  // Multiplying by the inverse on the right gives the turn in world axes; on the left it would
  // give it in the cube's own axes, and the check for world up would depend on the start rotation.
  const glm::quat turned = root.worldRotation() * glm::inverse(start);
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), std::abs(expected), 1e-2f);
  // The axis may point up or down depending on the sense of the turn, so only its size along y is
  // compared.
  EXPECT_NEAR(std::abs(glm::axis(turned).y), 1.0f, 1e-3f);
  Release(ScreenCentre() + glm::vec2(10, 0));
}

TEST_F(UnlockTest, AFreeBlockLeavesInAThirdOfASecondAndABlockedOneComesBackExactly) {
  game->Show(purple);
  Frames(1);
  PuzzleCube* cube = game->CurrentCube();
  PuzzleCubeBlock* free = cube->FreeBlock();
  ASSERT_NE(free, nullptr) << "every cube has a block that can leave";
  PuzzleCubeBlock* blocked = nullptr;
  for (const auto& b : cube->Blocks())
    if (b && !b->PathIsClear()) blocked = b.get();
  ASSERT_NE(blocked, nullptr);
  const size_t count = cube->Blocks().size();
  const glm::vec3 start = blocked->node().localPosition();
  // The reference turns false once the block is destroyed, whereas the raw pointer would dangle.
  // From here on only the reference is asked whether the block still exists.
  engine::Ref<PuzzleCubeBlock> leaving(free);
  free->Move();
  blocked->Move();
  blocked->Move();  // a second tap while it moves does nothing
  Frames(19);
  EXPECT_TRUE(leaving) << "still on its way after 20 frames (5 units)";
  // At 0.25 units a frame, 20 frames make 5 units, which is not yet more than 5; the 21st makes
  // 5.25 and the block goes.
  Frames(2);
  EXPECT_FALSE(leaving) << "gone after 21 frames, 0.35 s";
  EXPECT_EQ(cube->Blocks().size(), count - 1);
  Seconds(0.2);
  // Compared without a tolerance: the bump has to put the stored start position back, as a
  // rounding rest would add up over many taps.
  EXPECT_EQ(blocked->node().localPosition(), start);
  EXPECT_TRUE(blocked->CanMove());
}

TEST_F(UnlockTest, TheCubeNamesWhoIsInsideWithItsIconAndEveryBlockCarriesItsWayOut) {
  game->Show(purple);
  Frames(1);
  ASSERT_TRUE(Shown("UnlockInside"));
  EXPECT_EQ(Node("UnlockInside/Plate/Name")->GetComponent<engine::Label>()->text, "Inside: Wizzy")
      << "the name players read, not the kind's member name";
  auto* icon = Node("UnlockInside/Plate/Icon")->GetComponent<engine::UiImage>();
  ASSERT_NE(icon->sprite, nullptr);
  // The sprites are compared by identity, so a lookalike icon from elsewhere would not pass.
  EXPECT_EQ(icon->sprite, purple->Info()->Icon()) << "the icon of the item being won";
  for (const auto& block : game->CurrentCube()->Blocks()) {
    engine::Node* marks = block->node().Find("Look/Marks");
    ASSERT_NE(marks, nullptr) << block->node().name();
    auto* painted = marks->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(painted && painted->mesh);
    // A renderer with an empty mesh would draw nothing, so its presence alone does not prove that
    // a mark is visible.
    EXPECT_FALSE(painted->mesh->indices.empty()) << block->node().name();
    EXPECT_NE(painted->color, block->node().GetComponentInChildren<engine::MeshRenderer>(true)->color)
        << "the marks stand out from the block";
  }
  ShowScaryGoldCube();
  EXPECT_EQ(Node("UnlockInside/Plate/Name")->GetComponent<engine::Label>()->text, "Inside: King")
      << "the next cube names its own character";
}

TEST_F(UnlockTest, ABlockedTapLungesVisiblyTowardsItsWayAndSpringsBackToItsPlace) {
  game->Show(purple);
  Frames(1);
  PuzzleCubeBlock* blocked = nullptr;
  for (const auto& b : game->CurrentCube()->Blocks())
    if (b && !b->PathIsClear()) blocked = b.get();
  ASSERT_NE(blocked, nullptr);
  const glm::vec3 start = blocked->node().localPosition();
  // The axis and the positions are both in the cube's local space, so the dot product below is the
  // signed distance along the block's way out, however the cube is turned.
  const glm::vec3 axis = PuzzleCubeBlock::Axis(blocked->_moveDirection);
  blocked->Move();
  // Both start at 0, the resting place, so behind falls below 0 only if the block really passes
  // its place on the way back.
  float farthest = 0.0f, behind = 0.0f;
  // 18 frames are 0.3 s; with the 0.1 s after the loop, the whole bump has to end within 0.4 s.
  for (int frame = 0; frame < 18; ++frame) {
    Frames(1);
    const float out = glm::dot(blocked->node().localPosition() - start, axis);
    farthest = std::max(farthest, out);
    behind = std::min(behind, out);
    // The seventh frame, about 0.12 s in, lies well inside the bump.
    if (frame == 6) {
      EXPECT_FALSE(blocked->CanMove()) << "a tap during the bump does nothing";
    }
  }
  EXPECT_GE(farthest, 0.28f) << "the lunge goes a good part of a block's length its way";
  EXPECT_LT(behind, 0.0f) << "and springs back a little past its place";
  Seconds(0.1);
  EXPECT_EQ(blocked->node().localPosition(), start);
  EXPECT_TRUE(blocked->CanMove());
}

TEST_F(UnlockTest, TheCubeFloatsInTheSkyOfItsSideWhichCoversTheViewAtEveryWindowShape) {
  // The sky, square to the camera, reaches past every edge of the window: no plain field shows.
  auto coversTheView = [this](engine::SpriteRenderer& sky) {
    const glm::vec2 half = sky.LocalSize() * 0.5f;
    // The limits start inside out, so the first corner sets both of them.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      const glm::vec3 p = game->_camera->WorldToScreenPoint(sky.node().TransformPoint(glm::vec3(corner * half, 0.0f)));
      lo = glm::min(lo, glm::vec2(p));
      hi = glm::max(hi, glm::vec2(p));
    }
    const glm::vec2 screen(rt().screen().width(), rt().screen().height());
    // Compares the box around the projected corners with the window. That is enough only because
    // the sky is square to the camera; a tilted one could fill the box and still leave a corner of
    // the window bare.
    if (lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= screen.x && hi.y >= screen.y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the sky spans " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
  };
  game->Show(purple);
  Frames(1);
  engine::Node* skyNode = Node("CubeSky");
  ASSERT_NE(skyNode, nullptr);
  auto& sky = *skyNode->GetComponent<engine::SpriteRenderer>();
  // Relies on Resources handing out the same sprite object for the same path.
  EXPECT_EQ(sky.sprite, engine::Resources::Get().Load<engine::Sprite>("UI/Backgrounds/Cute"));
  EXPECT_TRUE(coversTheView(sky));
  // Portrait is the harder shape for a wide picture: the window is now taller than it is broad, so
  // the sky has to grow to its height.
  rt().screen().SetSize(720, 1280);
  Frames(2);
  EXPECT_TRUE(coversTheView(sky)) << "in a portrait window too";
  // The renderer reference stays in use after the change of stage: the sky node is kept and only
  // its sprite is swapped.
  ShowScaryGoldCube();
  EXPECT_EQ(sky.sprite, engine::Resources::Get().Load<engine::Sprite>("UI/Backgrounds/Scary")) << "the night sky";
}

TEST_F(UnlockTest, ComingBackFromTheCubeLeavesAScaryStageExactlyAsItWas) {
  // SetUp has entered Cute, so the way to Music leads through the home button.
  Tap("HomeButton");
  Enter("Music");
  Tap("ModeSwitch");
  Frames(1);
  ASSERT_FALSE(PlayMode::Get().IsCuteSide());
  Drag(Point("Orange"), Point("Cell1"));
  Drag(Point("Blue"), Point("Cell4"));
  auto* orange = Item("Pad/Orange");
  auto* blue = Item("Pad/Blue");
  ASSERT_TRUE(orange && blue && Item("Pad/Gold"));
  ASSERT_TRUE(orange->Used() && blue->Used());
  GameplayLocation* stage = Map::Instance()->CurrentLocation();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->Mode(), GameModeType::Scary);
  game->Show(Item("Pad/Gold"));
  // A full second with the cube open gives any delayed change to the stage the time to happen.
  Seconds(1.0);
  Tap("UnlockBack");
  Frames(1);
  // Comparing pointers tells the same stage from a fresh one that merely looks alike.
  EXPECT_EQ(Map::Instance()->CurrentLocation(), stage) << "the same stage, not reloaded";
  EXPECT_FALSE(PlayMode::Get().IsCuteSide()) << "the switch is still on the scary side";
  EXPECT_TRUE(Shown("ModeSwitch/ScaryPanel") || Shown("ScaryPanel"));
  EXPECT_EQ(stage->Characters().size(), 2u);
  EXPECT_TRUE(orange->Used());
  EXPECT_TRUE(blue->Used());
  const size_t before = stage->Characters().size();
  Drag(Point("Pad/Orange"), Point("Cell6"));
  // The count stays the same only if the item still knows that it is in use after the return; a
  // reset item would add a third character.
  EXPECT_EQ(stage->Characters().size(), before) << "a used item cannot be placed twice";
}

TEST_F(UnlockTest, AfterEightSecondsWithoutATapOneBlockThatCanLeaveGlowsUntilTheNextTap) {
  game->Show(purple);
  auto hinted = [this] {
    std::vector<PuzzleCubeBlock*> out;
    for (const auto& b : game->CurrentCube()->Blocks())
      if (b && b->Hinted()) out.push_back(b.get());
    return out;
  };
  // 7.9 s and then 0.2 s more close in on the eight seconds from both sides: no glow before, one
  // by 8.1 s.
  Seconds(7.9);
  EXPECT_TRUE(hinted().empty());
  Seconds(0.2);
  ASSERT_EQ(hinted().size(), 1u);
  PuzzleCubeBlock* glowing = hinted().front();
  // A hint on a held block would lead the player into a bump, so the glowing one must have a clear
  // way.
  EXPECT_TRUE(glowing->PathIsClear());
  auto* look = glowing->node().GetComponentInChildren<engine::MeshRenderer>(true);
  EXPECT_GT(look->emission.r, 0.0f) << "it glows";
  // Two frames are far below the 0.3 s limit, so this counts as a tap. It hits no block, which
  // shows that the tap itself ends the hint, not a block that moves.
  Hold({5.0f, 5.0f}, 2);  // a tap beside the cube
  EXPECT_TRUE(hinted().empty());
  EXPECT_EQ(look->emission, glm::vec3(0.0f));
  // The wait is counted from that tap, not from the opening of the cube.
  Seconds(8.1);
  EXPECT_EQ(hinted().size(), 1u) << "and it comes back after another eight quiet seconds";
}

// Two blocks side by side: P points at Q, Q points away from P.
class BlockPairTest : public UnlockTest {
 protected:
  PuzzleCubeBlock& Block(const char* name, glm::vec3 position, PuzzleCubeBlock::Direction direction) {
    engine::Node* node = scene().CreateNode(name, pair);
    node->SetLocalPosition(position);
    // The block probe sees only layer 7; on another layer the two blocks would not hold each
    // other.
    node->SetLayer(7);
    node->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    auto& block = node->AddComponent<PuzzleCubeBlock>();
    block._moveDirection = direction;
    return block;
  }
  void MakePair() {
    engine::CreationBatch batch(scene());
    pair = scene().CreateNode("Pair");
    // Set 40 units aside, far beyond the roughly 6 units a probe reaches, so nothing near the
    // scene's origin gets in the way.
    pair->SetWorldPosition({40.0f, 0.0f, 0.0f});
    p = &Block("P", {0, 0, 0}, PuzzleCubeBlock::Direction::Right);
    // One unit to the right of P: with colliders of size 1, P's right face at 0.5 meets Q's left
    // face at 0.5. Both point right, so Q is in P's way but P is not in Q's.
    q = &Block("Q", {1, 0, 0}, PuzzleCubeBlock::Direction::Right);
    // Added last, when both blocks are already children of its node.
    pair->AddComponent<PuzzleCube>();
  }
  engine::Node* pair = nullptr;
  PuzzleCubeBlock* p = nullptr;
  PuzzleCubeBlock* q = nullptr;
};

TEST_F(BlockPairTest, TheBlockBehindBouncesUntilTheOneInFrontHasLeft) {
  MakePair();
  Frames(1);
  EXPECT_FALSE(p->PathIsClear());
  EXPECT_TRUE(q->PathIsClear());
  p->Move();
  Seconds(0.3);
  EXPECT_EQ(p->node().localPosition(), glm::vec3(0.0f)) << "P bounced off Q";
  // Taken before the move, while the block surely exists; afterwards q may point to a destroyed
  // one.
  engine::Ref<PuzzleCubeBlock> qRef(q);
  q->Move();
  // Longer than the 0.35 s a free block needs to leave.
  Seconds(0.5);
  EXPECT_FALSE(qRef) << "Q left";
  engine::Ref<PuzzleCubeBlock> pRef(p);
  // Nothing about P has changed since the bounce; its way is clear only because Q's collider went
  // with Q.
  EXPECT_TRUE(p->PathIsClear());
  p->Move();
  Seconds(0.5);
  EXPECT_FALSE(pRef) << "then P can leave too";
}

}  // namespace
