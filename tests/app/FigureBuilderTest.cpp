/*
 * Tests the building of character figures from JSON: the shipped figures first, then small
 * documents made up in the test. FigureBuilder::Build takes a resource path and BuildFromData
 * takes a document; both attach nodes, meshes, colliders and an animator to a root node supplied
 * by the caller, which the tests then inspect. The shipped figures are checked for size, tap
 * targets, dance data and shared meshes. The made-up documents check that bad data is refused with
 * the exact field named, and that placement and material values arrive unchanged.
 */
#include <gtest/gtest.h>
#include <loopstage/BuildConfig.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "content/CharacterType.h"
#include "content/FigureBuilder.h"
#include "content/FigureData.h"
#include "content/FigureMeshes.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessFixture.h"

namespace {

using json = nlohmann::json;

// Kept by hand, so a new kind is covered by the loops below only once its name is added here. The
// names must match both the enumeration's member names and the resource file names.
const char* const kKinds[] = {"Orange",  "Red",     "Silver",  "Green",   "Gray",    "Brown",    "Lime",
                              "Sky",     "Purple",  "Yellow",  "Tan",     "White",   "Pink",     "Blue",
                              "Black",   "FunBot",  "Gold",    "Sun",     "Tree",    "Computer", "Record1",
                              "Record2", "Record3", "Record4", "Record5", "Record6", "Record7",  "Record8"};

// World-space bounds of every mesh under a node, from the mesh vertices.
struct Bounds {
  // The box starts inside out, so the first vertex replaces both corners. With no mesh at all, lo
  // stays above hi and the size checks fail.
  glm::vec3 lo{1e9f};
  glm::vec3 hi{-1e9f};
};

Bounds MeshBounds(engine::Node& root) {
  Bounds b;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const glm::mat4 m = r->node().WorldMatrix();
    for (const auto& p : r->mesh->positions) {
      // With w = 1 the matrix's translation applies, so the result is a position in the world and
      // not a direction.
      const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
      b.lo = glm::min(b.lo, w);
      b.hi = glm::max(b.hi, w);
    }
  }
  return b;
}

class FigureBuilderTest : public testkit::HeadlessFixture {
 protected:
  // Builds a figure under a new root and hands it back. It uses EXPECT because GoogleTest's ASSERT
  // macros need a function returning void, so after a failed build the caller still gets a node.
  // The looping tests destroy that node themselves.
  engine::Node& Spawn(const std::string& path, bool expectBuilt = true) {
    engine::Node* root = scene().CreateNode("Figure");
    EXPECT_EQ(FigureBuilder::Build(path, *root), expectBuilt) << path;
    return *root;
  }
};

// Every kind has a cute and a scary figure that builds, stands on the ground at about one unit
// tall, taps through its colliders and dances.
TEST_F(FigureBuilderTest, EveryKindBuildsOnBothSides) {
  for (const char* side : {"Cute", "Scary"}) {
    for (const char* kind : kKinds) {
      SCOPED_TRACE(std::string(side) + "/" + kind);
      ASSERT_TRUE(ParseCharacterType(kind).has_value());
      engine::Node& root = Spawn(FigureBuilder::ResourcePath(side, kind));
      const auto renderers = root.GetComponentsInChildren<engine::MeshRenderer>(true);
      EXPECT_GE(renderers.size(), 8u) << "a figure of a handful of primitives cannot carry a face and accessories";

      const Bounds b = MeshBounds(root);
      EXPECT_NEAR(b.lo.y, 0.0f, 0.06f) << "feet on the ground";
      EXPECT_GT(b.hi.y, 0.75f);
      EXPECT_LT(b.hi.y, 1.3f);
      // Takes the side that reaches further from x = 0: bounds of -0.4 to 0.6 give 0.6, which
      // passes, while -0.75 to 0.5 gives 0.75 and fails.
      EXPECT_LT(glm::max(-b.lo.x, b.hi.x), 0.7f) << "fits in a stage cell";

      auto* animator = root.GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      EXPECT_TRUE(animator->HasState("Play"));
      EXPECT_TRUE(animator->HasState("Idle"));

      const auto colliders = root.GetComponentsInChildren<engine::MeshCollider>(true);
      ASSERT_FALSE(colliders.empty());
      // Each tappable part must sit on the layer that taps look at, and must collide with the very
      // mesh it draws, so what is seen and what can be hit agree.
      for (auto* c : colliders) {
        EXPECT_EQ(c->node().layer(), FigureBuilder::kColliderLayer) << c->node().name();
        EXPECT_NE(c->node().GetComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(c->sharedMesh(), c->node().GetComponent<engine::MeshRenderer>()->mesh);
      }
      // Removed at once, so figures do not pile up in the scene over the 56 combinations.
      scene().DestroyImmediate(&root);
    }
  }
}

// The data itself: every part names a known primitive, the dance loops over the two bars of
// its side and every track moves a part that exists.
TEST_F(FigureBuilderTest, FigureDataNamesKnownShapesAndAnimatesExistingParts) {
  for (const char* side : {"Cute", "Scary"}) {
    // At 0.6 s a beat, which is 100 BPM, 4.8 s holds eight beats, or two bars of four. The scary
    // loop of 6.0 s gives 0.75 s for each of eight beats.
    const float loop = std::string(side) == "Cute" ? 4.8f : 6.0f;
    for (const char* kind : kKinds) {
      SCOPED_TRACE(std::string(side) + "/" + kind);
      auto doc = engine::Resources::Get().LoadJson(FigureBuilder::ResourcePath(side, kind));
      ASSERT_TRUE(doc);
      EXPECT_EQ(doc->value("kind", ""), kind);
      EXPECT_EQ(doc->value("side", ""), side);
      // Declared as std::function so that the lambda can call itself for nested children.
      std::function<void(const json&)> walk = [&](const json& parts) {
        for (const json& p : parts) {
          EXPECT_TRUE(FigureData::ShapeFromName(p.value("shape", "")).has_value()) << p.value("name", "?");
          if (p.contains("children")) walk(p["children"]);
        }
      };
      walk((*doc)["parts"]);

      engine::Node& root = Spawn(FigureBuilder::ResourcePath(side, kind));
      // A reference into `doc`, which stays alive until the end of this pass.
      const json& states = (*doc)["animation"]["states"];
      const auto play = std::find_if(states.begin(), states.end(), [](const json& s) { return s["name"] == "Play"; });
      ASSERT_NE(play, states.end());
      EXPECT_NEAR((*play)["duration"].get<float>(), loop, 1e-4f);
      EXPECT_TRUE((*play)["loop"].get<bool>());
      ASSERT_FALSE((*play)["tracks"].empty());
      for (const json& track : (*play)["tracks"]) {
        const std::string node = track["node"];
        // Tracks address their part by its path below the root, so renaming a part in the data
        // breaks its track; this is where that shows.
        EXPECT_NE(root.Find(node), nullptr) << node;
        for (const char* channel : {"position", "rotation", "scale"}) {
          // A track may animate just some of the three channels.
          if (!track.contains(channel)) continue;
          const json& keys = track[channel];
          // Seamless loop: the last key is the first one again, at the end of the loop.
          EXPECT_NEAR(keys.back()[0].get<float>(), loop, 1e-3f) << node << " " << channel;
          // A key is [time, x, y, z], so index 0 is the time checked above and 1 to 3 are the
          // values. Rotation is left out because 0 and 360 degrees look the same but differ as
          // numbers.
          for (int c = 1; c <= 3; ++c) {
            if (std::string(channel) == "rotation") continue;  // spins may end a symmetric turn later
            EXPECT_NEAR(keys.front()[c].get<float>(), keys.back()[c].get<float>(), 1e-3f) << node << " " << channel;
          }
        }
      }
      scene().DestroyImmediate(&root);
    }
  }
}

// A tap on the figure's head from the stage camera's side hits one of its colliders on layer 6;
// a ray on the other layers passes through.
TEST_F(FigureBuilderTest, TapOnTheHeadHitsTheFigure) {
  for (const char* kind : {"Orange", "FunBot", "Record3", "Tree"}) {
    SCOPED_TRACE(kind);
    engine::Node& root = Spawn(FigureBuilder::ResourcePath("Cute", kind));
    // Moved away from the origin, so the hit is found only if the colliders follow the node.
    root.SetLocalPosition({2.0f, 0.0f, -1.0f});
    Frames(1);
    auto doc = engine::Resources::Get().LoadJson(FigureBuilder::ResourcePath("Cute", kind));
    const auto data = FigureData::Parse(*doc);
    ASSERT_TRUE(data);
    // The icon's target point serves as the head position. It is local to the figure, and adding
    // the root's position is enough because the root is neither turned nor scaled.
    const glm::vec3 head = glm::vec3(2.0f, 0.0f, -1.0f) + data->icon.target;
    // Starts 5 units in front of the head and looks along -z. For a target of (0, 0.6, 0) the head
    // is at (2, 0.6, -1) and the ray starts at (2, 0.6, 4), well within the 20 units of reach.
    const engine::Ray ray{head + glm::vec3(0, 0, 5), {0, 0, -1}};
    // The mask has one bit per layer, so layer 6 becomes 1 << 6 = 64. The second cast uses the
    // complement, meaning every layer but this one.
    auto hit = engine::Physics::Raycast(ray, 20.0f, 1u << FigureBuilder::kColliderLayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->collider->node().IsDescendantOf(&root));
    EXPECT_FALSE(engine::Physics::Raycast(ray, 20.0f, ~(1u << FigureBuilder::kColliderLayer)).has_value());
    scene().DestroyImmediate(&root);
  }
}

// Playing moves the figure; the idle default holds the rest pose.
TEST_F(FigureBuilderTest, PlayMovesTheFigureAndIdleHoldsTheRestPose) {
  engine::Node& root = Spawn(FigureBuilder::ResourcePath("Cute", "Orange"));
  engine::Node* body = root.Find("Body");
  ASSERT_NE(body, nullptr);
  // Long enough for an unwanted idle movement to show before the rest position is checked.
  Frames(20);
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-5f);
  auto* animator = root.GetComponent<engine::Animator>();
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->Play("Play");
  float highest = 0.0f;
  // 36 frames at 60 a second make 0.6 s. The highest point is tracked because the body may be down
  // again when the beat ends.
  for (int i = 0; i < 36; ++i) {  // one beat at 100 BPM
    Frames(1);
    highest = std::max(highest, body->localPosition().y);
  }
  EXPECT_GT(highest, 0.03f) << "the orange bounces on the beat";
  animator->Play("Idle");
  // Returning to Idle must also undo the offset that the dance left on the body.
  Frames(2);
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-5f);
}

// Parts with the same shape and size share one mesh.
TEST_F(FigureBuilderTest, SameShapesShareAMesh) {
  engine::Node& a = Spawn(FigureBuilder::ResourcePath("Cute", "Record1"));
  engine::Node& b = Spawn(FigureBuilder::ResourcePath("Cute", "Record2"));
  auto* ta = a.Find("Body/Torso")->GetComponent<engine::MeshRenderer>();
  auto* tb = b.Find("Body/Torso")->GetComponent<engine::MeshRenderer>();
  // Compares identity, not content: both torsos must point at one mesh object. Colour belongs to
  // the renderer, so sharing a mesh does not force figures to look alike.
  EXPECT_EQ(ta->mesh, tb->mesh);
  EXPECT_NE(ta->color, tb->color) << "each singer wears its own colour";
  auto* eyeWhite = a.Find("Body/Head/EyeL/White")->GetComponent<engine::MeshRenderer>();
  EXPECT_NE(eyeWhite->mesh, ta->mesh);
}

// A document that must be refused. `what` is also passed as the source name and so appears in the
// log line, while `reason` is the text expected after it and may be just the start of the message.
struct BadFigure {
  const char* what;
  json doc;
  std::string reason;
};

// Malformed data is refused whole, with a log line that names the problem, and adds nothing.
TEST_F(FigureBuilderTest, MalformedFiguresAreRefusedNamingTheFileAndField) {
  const json good = {{"name", "Ball"}, {"shape", "sphere"}, {"radius", 0.2}};
  // Wraps a leaf in `depth` groups from the inside out: deep(2) is P, then P, then Leaf, which
  // makes three levels of parts.
  auto deep = [](int depth) {
    json part = {{"name", "Leaf"}, {"shape", "group"}};
    for (int i = 0; i < depth; ++i) part = {{"name", "P"}, {"shape", "group"}, {"children", {part}}};
    return json{{"parts", {part}}};
  };
  // Reasons start with the path of the bad field, with list indexes counted from 0. In "bad
  // colour" the first part is valid, so the error has to point at parts[1].
  const std::vector<BadFigure> cases = {
      {"no parts", json::object(), "parts: expected a list of parts, got null"},
      {"unknown shape", {{"parts", {{{"name", "X"}, {"shape", "teapot"}}}}}, "parts[0].shape: expected a known shape"},
      {"sphere without radius",
       {{"parts", {{{"name", "X"}, {"shape", "sphere"}}}}},
       "parts[0].radius: expected a number, got null"},
      {"negative box",
       {{"parts", {{{"name", "X"}, {"shape", "box"}, {"size", {0.1, -1, 0.1}}}}}},
       "parts[0].size: expected [x, y, z] with sides > 0"},
      {"bad colour",
       {{"parts", {good, {{"name", "Y"}, {"shape", "cone"}, {"radius", 0.1}, {"height", 0.2}, {"color", "#12345"}}}}},
       "parts[1].color: expected \"#rrggbb\" or [r, g, b(, a)] in 0..1, got a string"},
      {"bad child",
       {{"parts", {{{"name", "G"}, {"shape", "group"}, {"children", {{{"name", "C"}}}}}}}},
       "parts[0].children[0].shape: expected a known shape"},
      {"slash in name",
       {{"parts", {{{"name", "A/B"}, {"shape", "group"}}}}},
       "parts[0].name: expected a name without '/'"},
      // Wrong JSON types that used to throw out of the reader and end the game.
      {"name a number", {{"parts", {{{"name", 5}, {"shape", "group"}}}}}, "parts[0].name: expected a string, got 5"},
      {"collider yes",
       {{"parts", {{{"name", "X"}, {"shape", "sphere"}, {"radius", 0.2}, {"collider", "yes"}}}}},
       "parts[0].collider: expected true or false, got a string"},
      {"huge radius",
       {{"parts", {{{"name", "X"}, {"shape", "sphere"}, {"radius", 1e300}}}}},
       "parts[0].radius: expected a number from 0 to 10000, got 1e+300"},
      {"colour out of range",
       {{"parts", {{{"name", "X"}, {"shape", "group"}, {"color", {2, 0, 0}}}}}},
       "parts[0].color: expected"},
      {"kind a list", {{"kind", json::array()}, {"parts", {good}}}, "kind: expected a string, got a list"},
      {"nested too deep", deep(30),
       [] {
         std::string field = "parts[0]";
         // parts[0] is level 1, so 24 steps down reach level 25, the first one past the limit. The
         // refusal names that level although deep(30) goes on to level 31.
         for (int i = 0; i < 24; ++i) field += ".children[0]";
         return field + ": parts nested more than 24 deep";
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Node* root = scene().CreateNode("Bad");
    EXPECT_FALSE(FigureBuilder::BuildFromData(c.doc, *root, c.what));
    // No children and no animator mean that a refusal leaves the caller's node as it was. For "bad
    // colour" this also shows that the valid first part was not added.
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(root->GetComponent<engine::Animator>(), nullptr);
    EXPECT_TRUE(Logged(std::string("Figure refused: ") + c.what + ": " + c.reason)) << rt().log().lines().back();
  }
  // A resource that cannot be found is reported by the return value, like bad data.
  EXPECT_FALSE(FigureBuilder::Build("Characters/Cute/NoSuchKind", *scene().CreateNode("Missing")));
  EXPECT_TRUE(FigureBuilder::BuildFromData(deep(20), *scene().CreateNode("Deep"), "deep")) << "20 levels are fine";
}

// Placement and material reach the nodes: rotation in Euler degrees (x, then y, then z), colour
// in hex with alpha, emission, glossiness.
TEST_F(FigureBuilderTest, PartPlacementAndMaterialReachTheNodes) {
  // The hand hangs 0.3 below an arm that is itself moved and turned, so a wrong order of parent
  // and child transforms would show in its world position.
  const json doc = {{"parts",
                     {{{"name", "Arm"},
                       {"shape", "group"},
                       {"position", {0.1, 0.5, 0}},
                       {"rotation", {0, 0, 90}},
                       {"children",
                        {{{"name", "Hand"},
                          {"shape", "capsule"},
                          {"radius", 0.05},
                          {"height", 0.3},
                          {"position", {0, -0.3, 0}},
                          {"scale", {1, 2, 1}},
                          {"color", "#ff800080"},
                          {"emission",
                           [] {
                             return json::array({0.5, 0.25, 0});
                           }()},
                          {"glossiness", 0.9},
                          {"collider", true}}}}}}}};
  engine::Node* root = scene().CreateNode("Fig");
  ASSERT_TRUE(FigureBuilder::BuildFromData(doc, *root));
  engine::Node* hand = root->Find("Arm/Hand");
  ASSERT_NE(hand, nullptr);
  // The arm turned a quarter to the left: its "down" now points to +x.
  const glm::vec3 w = hand->worldPosition();
  // Turning (0, -0.3, 0) by 90 degrees about z gives (0.3, 0, 0), and adding the arm's (0.1, 0.5,
  // 0) gives (0.4, 0.5, 0). The hand's own scale does not move its origin.
  EXPECT_NEAR(w.x, 0.4f, 1e-4f);
  EXPECT_NEAR(w.y, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(hand->localScale().y, 2.0f);
  auto* r = hand->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->color.r, 1.0f, 1e-6f);
  // The digits of #ff800080 are read in pairs as red, green, blue and alpha; hex 80 is 128, so
  // green and alpha are both 128/255.
  EXPECT_NEAR(r->color.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(r->color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(r->emission.x, 0.5f, 1e-6f);
  EXPECT_NEAR(r->glossiness, 0.9f, 1e-6f);
  // A capsule's height is end to end.
  float lo = 1e9f, hi = -1e9f;
  // Measured on the raw mesh vertices, before the node's scale of 2 in y, so the result is 0.3 and
  // not 0.6.
  for (const auto& p : r->mesh->positions) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  EXPECT_NEAR(hi - lo, 0.3f, 1e-3f);
  // Only the part marked as a collider moves to the tap layer; its parent group stays on layer 0.
  EXPECT_EQ(hand->layer(), FigureBuilder::kColliderLayer);
  EXPECT_EQ(root->Find("Arm")->layer(), 0);
  EXPECT_EQ(root->Find("Arm")->GetComponent<engine::MeshRenderer>(), nullptr) << "a group draws nothing";
}

}  // namespace
