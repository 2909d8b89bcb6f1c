/*
 * Drives Animator through its public calls on a small node tree and checks the poses it writes to
 * the nodes. States come from JSON or from a clip built in code; Play, SetBool or a default state
 * chooses one, and stepped frames of 1/60 s advance it. Normalised time is the elapsed time
 * divided by the state's duration, so the expected poses follow from the frame count. Track paths
 * start at the node that owns the animator, and an empty path means that node itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Animator;
using engine::Node;
using nlohmann::json;

// A figure "Dancer" with the children Body and Body/Head.
class AnimatorTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    dancer = scene().CreateNode("Dancer");
    body = scene().CreateNode("Body", dancer);
    head = scene().CreateNode("Head", body);
  }
  // The fixture's nodes exist before this runs, so the track paths can be found below the dancer
  // from the first Play.
  Animator& Make(const json& data) { return dancer->AddComponent<Animator>(data); }

  Node* dancer = nullptr;
  Node* body = nullptr;
  Node* head = nullptr;
};

// Body slides along x at one unit per second over a 4 s loop and jumps back at the seam.
const json kSlide = json::parse(R"({
  "states": [{"name": "Play", "duration": 4, "loop": true,
              "tracks": [{"node": "Body", "position": [[0, 0, 0, 0], [4, 4, 0, 0]]}]}]
})");

TEST_F(AnimatorTest, PlayStartsFromTheNormalisedTimeAndRestarts) {
  Animator& animator = Make(kSlide);
  animator.Play("Play");
  EXPECT_EQ(animator.currentState(), "Play");
  Frames(60);
  // 60 frames are 1 s, a quarter of the 4 s loop, which puts Body at x = 1.
  EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-3f);

  // Shown at once, then advanced by each following frame.
  animator.Play("Play", 0, 0.5f);
  // Normalised time 0.5 is 2 s into the loop, so x is 2 before a frame has run; the 30 frames
  // after it add 0.5.
  EXPECT_NEAR(body->localPosition().x, 2.0f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(body->localPosition().x, 2.5f, 1e-3f);

  // Playing the running state again restarts it.
  animator.Play("Play");
  EXPECT_NEAR(body->localPosition().x, 0.0f, 1e-6f);
  EXPECT_NEAR(animator.normalizedTime(), 0.0f, 1e-6f);
  Frames(1);
  EXPECT_NEAR(body->localPosition().x, 1.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStateChangesNothing) {
  Animator& animator = Make(kSlide);
  animator.Play("Play", 0, 0.25f);
  animator.Play("Dance");
  EXPECT_EQ(animator.currentState(), "Play");
  // Still the pose of the first Play, 0.25 * 4 s = 1 s: a refused name neither restarts nor clears
  // the running state.
  EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-3f);
  EXPECT_TRUE(Logged("no state \"Dance\""));
}

TEST_F(AnimatorTest, LoopingCountsRunsAndWraps) {
  Animator& animator = Make(kSlide);
  animator.Play("Play");
  Seconds(5.0);
  // 5 s over a 4 s loop is 1.25 runs. The whole part counts finished runs and the fraction gives
  // the pose, 0.25 * 4 = 1.
  EXPECT_NEAR(animator.normalizedTime(), 1.25f, 1e-3f);
  EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-3f);
}

// A closed loop (last key equal to the first) runs through its seam without a jump or a kink:
// the step per frame across the seam is like the steps beside it.
TEST_F(AnimatorTest, ClosedLoopIsSeamless) {
  for (const char* interpolation : {"linear", "smooth"}) {
    SCOPED_TRACE(interpolation);
    // Each pass gets its own node, so the two animators do not write to the same position.
    Node* n = scene().CreateNode(std::string("Bob-") + interpolation);
    json data = json::parse(R"({"states": [{"name": "Bob", "duration": 1, "loop": true, "tracks": [{"node": "",
        "position": [[0, 0, 0, 0], [0.25, 0, 1, 0], [0.5, 0, 0, 0], [0.75, 0, -1, 0], [1, 0, 0, 0]]}]}]})");
    data["states"][0]["interpolation"] = interpolation;
    Animator& animator = n->AddComponent<Animator>(data);
    // Sample i is taken at 0.9 + (i + 1) / 60, so the 13 samples run from about 0.917 to 1.117,
    // before the peak at 1.25 where y would start to fall.
    animator.Play("Bob", 0, 0.9f);
    std::vector<float> y;
    for (int i = 0; i < 13; ++i) {
      Frames(1);
      y.push_back(n->localPosition().y);
    }
    // y[5] is at normalised time 1, the seam.
    for (size_t i = 1; i < y.size(); ++i) {
      const float step = y[i] - y[i - 1];
      EXPECT_GT(step, 0.02f) << i;  // rising all the way from -1 through 0 towards 1
    }
    const float beforeSeam = y[5] - y[4];
    const float acrossSeam = y[6] - y[5];
    // With linear keys both slopes are 4 units per second, about 0.067 per frame, so the ratio is
    // 1. The tolerance leaves room for the curve of the smooth case.
    EXPECT_NEAR(acrossSeam / beforeSeam, 1.0f, 0.2f);
  }
}

TEST_F(AnimatorTest, StateThatDoesNotLoopHoldsItsLastKey) {
  Animator& animator = Make(json::parse(R"({"states": [{"name": "Jump", "tracks": [{"node": "Body",
      "position": [[0, 0, 0, 0], [0.5, 0, 2, 0]], "scale": [[0.5, 1, 1, 1], [0, 2, 2, 2]]}]}]})"));
  animator.Play("Jump");
  EXPECT_NEAR(body->localScale().x, 2.0f, 1e-4f);  // keys given out of order are sorted
  Frames(15);
  // 15 frames are 0.25 s, halfway between the keys at 0 and 0.5 s: y is halfway from 0 to 2 and
  // the scale halfway from 2 to 1.
  EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-3f);
  EXPECT_NEAR(body->localScale().x, 1.5f, 1e-3f);
  Frames(60);
  // After 1.25 s the state is well past its last key. Without looping, normalised time stops at 1
  // instead of counting on, and the pose stays at that key.
  EXPECT_NEAR(animator.normalizedTime(), 1.0f, 1e-6f);
  EXPECT_NEAR(body->localPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, RotationTurnsTheShortWayBetweenKeys) {
  // The keys are 120 degrees apart, so the short way between neighbours is also the way the spin
  // should go. Keys at 0 and 360 alone would describe the same orientation twice and give no turn.
  Animator& animator = Make(json::parse(R"({"states": [{"name": "Spin", "duration": 3, "loop": true,
      "tracks": [{"node": "Body/Head", "rotation": [[0, 0, 0, 0], [1, 0, 120, 0], [2, 0, 240, 0], [3, 0, 360, 0]]}]}]})"));
  animator.Play("Spin");
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  // Reads the heading from where the head's rotation sends +z. atan2 answers within -180 to 180,
  // so 300 degrees reads as -60.
  auto yaw = [&] {
    const glm::vec3 f = head->localRotation() * forward;
    return glm::degrees(std::atan2(f.x, f.z));
  };
  Frames(30);  // 0.5 s: 60 degrees
  EXPECT_NEAR(yaw(), 60.0f, 0.1f);
  Frames(60);  // 1.5 s: 180 degrees
  // Either sign is a correct reading at half a turn, so only the size is compared.
  EXPECT_NEAR(std::abs(yaw()), 180.0f, 0.1f);
  Frames(60);  // 2.5 s: 300 degrees
  EXPECT_NEAR(yaw(), -60.0f, 0.1f);
  Frames(60);  // 3.5 s: once round and 60 degrees on
  EXPECT_NEAR(yaw(), 60.0f, 0.1f);
  // Other channels of the head are left alone.
  EXPECT_EQ(head->localPosition(), glm::vec3(0.0f));
}

TEST_F(AnimatorTest, HeldPoseDoesNotTouchThePlacement) {
  Animator& animator = Make(json::parse(R"({"states": [{"name": "Idle", "duration": 1, "loop": true,
      "tracks": [{"node": "Body", "position": [[0, 0, 1, 0]], "rotation": [[0, 0, 0, 10]], "scale": [[0, 2, 2, 2]]}]}]})"));
  animator.Play("Idle");
  // Read after Play, because Play itself writes the pose. Single keys give the same values in each
  // later frame, and those must not count as a new placement.
  const uint64_t version = body->PlacementVersion();
  Frames(10);
  EXPECT_EQ(body->PlacementVersion(), version);
  EXPECT_NEAR(body->localScale().x, 2.0f, 1e-6f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill) {
  Animator& animator = Make(kSlide);
  animator.Play("Play");
  Frames(30);
  animator.SetEnabled(false);
  const float held = body->localPosition().x;
  Frames(60);
  // Compared exactly, since a disabled animator must not write the position at all.
  EXPECT_EQ(body->localPosition().x, held);
  // The clock stops with the pose: only the 30 frames before disabling count, 0.5 s of 4 s.
  EXPECT_NEAR(animator.normalizedTime(), 0.125f, 1e-3f);
  // Playing while disabled does not move the figure either, until the animator is enabled.
  animator.Play("Play", 0, 0.75f);
  Frames(10);
  EXPECT_EQ(body->localPosition().x, held);
  animator.SetEnabled(true);
  animator.Play("Play", 0, 0.75f);
  // 0.75 * 4 s = 3 s, so x is 3 at once and 3.5 after another half second.
  EXPECT_NEAR(body->localPosition().x, 3.0f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(body->localPosition().x, 3.5f, 1e-3f);
}

TEST_F(AnimatorTest, BoolParameterPicksTheState) {
  Animator& animator = Make(json::parse(R"({
    "states": [
      {"name": "Idle", "duration": 1, "loop": true, "tracks": [{"node": "", "scale": [[0, 1, 1, 1]]}]},
      {"name": "Press", "duration": 0.2, "tracks": [{"node": "", "scale": [[0, 1, 1, 1], [0.2, 0.8, 0.8, 0.8]]}]},
      {"name": "Wave", "duration": 1, "loop": true, "tracks": [{"node": "", "scale": [[0, 2, 2, 2]]}]}
    ],
    "boolStates": [{"param": "Pressed", "whenTrue": "Press", "whenFalse": "Idle"}]
  })"));
  // Nothing has been played or set here; the unset parameter reads as false, and that alone
  // selects Idle.
  Frames(1);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FALSE(animator.GetBool("Pressed"));

  animator.SetBool("Pressed", true);
  EXPECT_TRUE(animator.GetBool("Pressed"));
  // SetBool switches the state right away, without waiting for a frame.
  EXPECT_EQ(animator.currentState(), "Press");
  Frames(30);
  // 30 frames are 0.5 s, beyond the 0.2 s of Press, so its last key is held.
  EXPECT_NEAR(dancer->localScale().x, 0.8f, 1e-4f);
  // Setting the same value again does not restart the state.
  animator.SetBool("Pressed", true);
  // A restart would have put normalised time back to 0.
  EXPECT_NEAR(animator.normalizedTime(), 1.0f, 1e-6f);

  animator.SetBool("Pressed", false);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_NEAR(dancer->localScale().x, 1.0f, 1e-4f);

  // A state played on purpose is not taken over by the parameter.
  animator.Play("Wave");
  // The parameter was false, so this is a real change, yet Wave is neither of the two states bound
  // to it and keeps playing.
  animator.SetBool("Pressed", true);
  Frames(2);
  EXPECT_EQ(animator.currentState(), "Wave");
}

TEST_F(AnimatorTest, DefaultStateAndLayers) {
  Animator& animator = Make(json::parse(R"({
    "default": "Sway",
    "states": [
      {"name": "Sway", "duration": 2, "loop": true,
       "tracks": [{"node": "Body", "position": [[0, 0, 0, 0], [2, 2, 0, 0]], "scale": [[0, 1, 1, 1]]}]},
      {"name": "Shrink", "duration": 1, "tracks": [{"node": "Body", "scale": [[0, 0.5, 0.5, 0.5]]}]}
    ]
  })"));
  Frames(60);
  EXPECT_EQ(animator.currentState(0), "Sway");
  // The default state starts without a Play call. Body moves 1/60, about 0.017, per frame, so the
  // tolerance of 0.02 accepts a start one frame earlier or later.
  EXPECT_NEAR(body->localPosition().x, 1.0f, 2e-2f);
  // Layer 1 writes over the channel both animate and leaves the others to layer 0.
  animator.Play("Shrink", 1);
  Frames(30);
  EXPECT_EQ(animator.currentState(1), "Shrink");
  EXPECT_NEAR(body->localScale().x, 0.5f, 1e-4f);
  // Layer 0 kept running under layer 1: 90 frames in all are 1.5 s, so x is 1.5.
  EXPECT_NEAR(body->localPosition().x, 1.5f, 2e-2f);
  // A layer on which nothing was played reports an empty name.
  EXPECT_EQ(animator.currentState(2), "");
}

TEST_F(AnimatorTest, TrackOnAMissingChildIsSkipped) {
  Animator& animator = Make(json::parse(R"({"states": [{"name": "Wave", "duration": 1, "loop": true, "tracks": [
      {"node": "Body/Arm", "rotation": [[0, 0, 0, 0], [1, 0, 0, 90]]},
      {"node": "Body", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]}]})"));
  animator.Play("Wave");
  Frames(30);
  // The track after the missing one still runs, so one bad path does not stop the state.
  EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-3f);
  EXPECT_TRUE(Logged("no child \"Body/Arm\""));
  // A child that appears later is animated from then on.
  Node* arm = scene().CreateNode("Arm", body);
  Frames(15);
  // The arm joins at the state's current time, not at its own first key: 45 frames are 0.75 s, and
  // 0.75 * 90 = 67.5 degrees.
  EXPECT_NEAR(glm::degrees(glm::angle(arm->localRotation())), 67.5f, 0.1f);
  // One that is destroyed is skipped again.
  engine::Destroy(arm);
  // The track has already found the arm, so these frames check that it lets go of the destroyed
  // node; Body moves on to 50 frames.
  Frames(5);
  EXPECT_NEAR(body->localPosition().y, 50.0f / 60.0f, 1e-3f);
}

TEST_F(AnimatorTest, MalformedStatesAreReportedAndTheRestLoads) {
  Animator& animator = dancer->AddComponent<Animator>();
  // The first state has a position key of three numbers and the second has no name. Load returns
  // false for them but still keeps the valid third one.
  const bool ok = animator.Load(json::parse(R"({"states": [
      {"name": "Broken", "tracks": [{"node": "Body", "position": [[0, 1, 2]]}]},
      {"tracks": []},
      {"name": "Fine", "duration": 1, "tracks": [{"node": "Body", "position": [[0, 0, 3, 0]]}]}]})"));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(animator.HasState("Broken"));
  EXPECT_TRUE(animator.HasState("Fine"));
  // No file name was passed to Load, so the message starts with a general label, followed by the
  // path to the faulty value.
  EXPECT_TRUE(Logged("animation data: states[0].tracks[0].position[0]: expected [time, x, y, z], got a list"));
  animator.Play("Fine");
  EXPECT_NEAR(body->localPosition().y, 3.0f, 1e-4f);
}

// Wrong types and values out of range are reported once, naming the file and the field, and
// refuse that state; nothing throws and the animator keeps working.
TEST_F(AnimatorTest, WrongTypesAndRangesAreRefusedWithFileAndField) {
  struct Case {
    const char* data;
    const char* message;
  };
  // Some values are chosen for their size: 1e300 and 1e39 are beyond the range of a float and 1e10
  // is beyond a 32-bit integer, while 2147483647 fits an integer and fails only the limit of 7.
  const Case cases[] = {
      {R"({"states": [{"name": true}]})", "Dance.json: states[0].name: expected a string, got true"},
      {R"({"states": [{"name": "P", "loop": "yes"}]})",
       "Dance.json: states[0].loop: expected true or false, got a string"},
      {R"({"states": [{"name": "P", "duration": 1e300}]})",
       "states[0].duration: expected a number from 0 to 1000000, got 1e+300"},
      {R"({"states": [{"name": "P", "tracks": [{"node": 5}]}]})", "states[0].tracks[0].node: expected a string, got 5"},
      {R"({"states": [{"name": "P", "tracks": [{"position": [[0, 1e39, 0, 0]]}]}]})",
       "states[0].tracks[0].position[0][1]: expected a number from -1000000 to 1000000"},
      {R"({"states": [{"name": "P", "tracks": [{"scale": [[-1, 1, 1, 1]]}]}]})",
       "scale[0][0]: expected a number from 0"},
      {R"({"states": {"name": "P"}})", "Dance.json: states: expected a list, got an object"},
      {R"({"boolStates": [{"param": "On", "whenTrue": "P", "whenFalse": "I", "layer": 1e10}]})",
       "boolStates[0].layer: expected a whole number, got 10000000000.0"},
      {R"({"boolStates": [{"param": "On", "whenTrue": "P", "whenFalse": "I", "layer": 2147483647}]})",
       "boolStates[0].layer: expected a whole number from 0 to 7"},
      {R"({"boolStates": [{"param": 1}]})", "boolStates[0].param: expected a string, got 1"},
      {R"({"default": 3})", "Dance.json: default: expected a string, got 3"},
      {R"([1, 2])", "Dance.json: animation: expected an object, got a list"},
  };
  for (const Case& c : cases) {
    // A new animator for each case, so no state or parameter carries over from the case before.
    Animator& animator = dancer->AddComponent<Animator>();
    EXPECT_FALSE(animator.Load(json::parse(c.data), "Dance.json")) << c.data;
    EXPECT_TRUE(Logged(c.message)) << c.data << "\n  last line: " << rt().log().lines().back();
    EXPECT_FALSE(animator.HasState("P")) << c.data;
    // Lets the animator update once after the refused load, with whatever it still holds.
    Frames(1);
  }
}

TEST_F(AnimatorTest, StatesCanBeBuiltInCode) {
  engine::AnimationClip clip;
  clip.name = "Bounce";
  clip.loop = true;
  clip.interpolation = engine::AnimationClip::Interpolation::kSmooth;
  engine::AnimationClip::Track track;
  track.node = "Body";
  // Each key is a time in seconds and a value. The first and last values match, which closes the
  // loop.
  track.position = {{0.0f, glm::vec3(0.0f)}, {0.5f, glm::vec3(0.0f, 1.0f, 0.0f)}, {1.0f, glm::vec3(0.0f)}};
  clip.tracks.push_back(track);
  Animator& animator = dancer->AddComponent<Animator>();
  animator.AddState(clip);  // the duration comes from the last key
  animator.Play("Bounce", 0, 0.5f);
  // Half of the 1 s duration is the time of the middle key, where y is 1.
  EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f);
  Frames(30);
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f);
  // 30 more frames end on the seam, where the looping count reads 1. The pose is the same on both
  // sides of it, so rounding cannot change y noticeably.
  EXPECT_NEAR(animator.normalizedTime(), 1.0f, 1e-3f);
}

}  // namespace
