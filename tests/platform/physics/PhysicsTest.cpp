#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::MeshCollider;
using engine::Node;
using engine::Physics;
using engine::Ray;

// A closed cube of the given full size, corners shared, triangles counter-clockwise from outside.
std::shared_ptr<engine::Mesh> ClosedCube(float size) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    mesh->positions.push_back({(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h});
  }
  // Each face as four corners counter-clockwise seen from outside.
  const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  for (const auto& f : faces) {
    for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh->indices.push_back(static_cast<uint32_t>(k));
  }
  mesh->normals.assign(mesh->positions.size(), glm::vec3(0.0f));
  return mesh;
}

const Ray kAlongZ{{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}};

class PhysicsTest : public testkit::HeadlessFixture {
 protected:
  Node* Box(const std::string& name, const glm::vec3& position, int layer = 0, Node* parent = nullptr) {
    Node* n = scene().CreateNode(name, parent);
    n->SetLocalPosition(position);
    n->SetLayer(layer);
    n->AddComponent<BoxCollider>(glm::vec3(1.0f));
    return n;
  }
  Node* Cube(const std::string& name, const glm::vec3& position, float size) {
    Node* n = scene().CreateNode(name);
    n->SetLocalPosition(position);
    n->AddComponent<MeshCollider>(ClosedCube(size));
    return n;
  }
  // The name of the node hit, or "" for no hit.
  static std::string HitName(const Ray& ray, float maxDistance = Physics::kUnlimited,
                             uint32_t mask = Physics::kAllLayers, bool ignoreTriggers = false) {
    auto hit = Physics::Raycast(ray, maxDistance, mask, ignoreTriggers);
    return hit ? hit->collider->node().name() : "";
  }
};

TEST_F(PhysicsTest, ClosestHitReportsPointNormalAndDistance) {
  Box("far", {0, 0, 5});
  Box("near", {0, 0, 2});
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node().name(), "near");
  EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, LayerMaskPicksTheClosestColliderOnTheMaskedLayers) {
  Box("default", {0, 0, 1}, 0);
  Box("cells", {0, 0, 3}, 6);
  Box("blocks", {0, 0, 5}, 7);
  struct Case {
    uint32_t mask;
    const char* expected;
  };
  const Case cases[] = {
      {Physics::kAllLayers, "default"},
      {1u << 6, "cells"},
      {1u << 7, "blocks"},
      {(1u << 6) | (1u << 7), "cells"},
      {1u << 5, ""},
      {0u, ""},
      {~1u, "cells"},
      {(1u << 7) | 1u, "default"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, c.mask), c.expected) << c.mask;
}

TEST_F(PhysicsTest, LayerChangedAfterCreationCounts) {
  Node* box = Box("box", {0, 0, 1}, 0);
  box->SetLayer(7);
  EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, 1u), "");
  EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, 1u << 7), "box");
}

TEST_F(PhysicsTest, TriggersAreHitUnlessIgnored) {
  Node* trigger = Box("trigger", {0, 0, 1});
  trigger->GetComponent<Collider>()->isTrigger = true;
  Box("solid", {0, 0, 4});
  EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, Physics::kAllLayers, false), "trigger");
  EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, Physics::kAllLayers, true), "solid");
  // A trigger made solid again is hit even when triggers are ignored.
  trigger->GetComponent<Collider>()->isTrigger = false;
  EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, Physics::kAllLayers, true), "trigger");
}

TEST_F(PhysicsTest, MaxDistanceLimitsTheRay) {
  Box("box", {0, 0, 2});  // near face 11.5 from the origin
  EXPECT_EQ(HitName(kAlongZ, 11.4f), "");
  EXPECT_EQ(HitName(kAlongZ, 11.6f), "box");
  EXPECT_EQ(HitName(kAlongZ, 0.0f), "");
}

TEST_F(PhysicsTest, UnlimitedRayReachesFarCollidersAccurately) {
  Box("far", {0, 0, 5000});
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5009.5f, 0.01f);
  // A short near box in the same world is still measured precisely.
  Box("near", {0, 0, 0});
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, RayStartingInsideABoxDoesNotReportIt) {
  Box("around", {0, 0, 0});
  Box("behind", {0, 0, 4});
  const Ray fromInside{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  EXPECT_EQ(HitName(fromInside), "behind");
  EXPECT_EQ(HitName({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}), "");
}

TEST_F(PhysicsTest, MeshIsHitOnItsOutsideAndNotFromWithin) {
  Cube("mesh", {0, 0, 0}, 2.0f);
  Box("behind", {0, 0, 4});
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node().name(), "mesh");
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // From the centre the far wall is not reported: the ray goes on to the box behind.
  EXPECT_EQ(HitName({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}), "behind");
  EXPECT_EQ(HitName({{0.3f, 0.2f, 0.1f}, glm::normalize(glm::vec3(1.0f, 1.0f, 0.5f))}), "");
}

TEST_F(PhysicsTest, SphereMeshIsSolidFromOutsideAndOpenFromInside) {
  Node* ball = scene().CreateNode("ball");
  ball->AddComponent<MeshCollider>(engine::meshes::Sphere(1.0f));
  Box("behind", {0, 0, 4});
  // From outside, at the surface nearest the ray, with the surface normal.
  const Ray slanted{{-10.0f, 0.3f, 0.0f}, {1.0f, 0.0f, 0.0f}};
  auto hit = Physics::Raycast(slanted);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node().name(), "ball");
  EXPECT_NEAR(glm::length(hit->point), 1.0f, 0.02f);
  EXPECT_GT(glm::dot(hit->normal, glm::normalize(hit->point)), 0.99f);
  // From the centre and from off-centre points inside, every way out is open.
  for (const glm::vec3 start : {glm::vec3(0.0f), glm::vec3(0.5f, -0.3f, 0.2f)}) {
    for (const glm::vec3 dir :
         {glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(-1, 1, 1), glm::vec3(0.2f, 0.9f, -0.4f)}) {
      EXPECT_EQ(HitName({start, glm::normalize(dir)}), "");
    }
    EXPECT_EQ(HitName({start, {0.0f, 0.0f, 1.0f}}), "behind");
  }
}

// Normals of a stretched mesh are those of the stretched surface; a mirrored mesh still has its
// outside outwards.
TEST_F(PhysicsTest, StretchedAndMirroredMeshes) {
  Node* egg = scene().CreateNode("egg");
  egg->AddComponent<MeshCollider>(engine::meshes::Sphere(1.0f, 96, 64));
  egg->SetLocalScale({1.0f, 1.0f, 3.0f});
  egg->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  const glm::quat turn = egg->localRotation();
  // The ray comes along the egg's own -x axis at height z = 1.5 of its long axis.
  const glm::vec3 localStart(10.0f, 0.0f, 1.5f);
  auto hit = Physics::Raycast({turn * localStart, turn * glm::vec3(-1.0f, 0.0f, 0.0f)});
  ASSERT_TRUE(hit);
  const glm::vec3 local = glm::inverse(turn) * hit->point;
  EXPECT_NEAR(local.x, std::sqrt(0.75f), 0.01f);
  const glm::vec3 expected = turn * glm::normalize(glm::vec3(local.x, local.y, local.z / 9.0f));
  EXPECT_GT(glm::dot(hit->normal, expected), 0.998f);

  Destroy(egg);
  Frames(1);
  Node* mirrored = Cube("mirrored", {0, 0, 0}, 2.0f);
  mirrored->SetLocalScale({-1.0f, 1.0f, 1.0f});
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  hit = Physics::Raycast({{10.0f, 0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 1.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, 1.0f, 1e-3f);
  EXPECT_EQ(HitName({{0.2f, 0.1f, 0.0f}, {1.0f, 0.0f, 0.0f}}), "");
}

TEST_F(PhysicsTest, MeshColliderFromARendererUsesItsMesh) {
  Node* n = scene().CreateNode("figure");
  n->SetLocalPosition({0, 0, 3});
  auto& renderer = n->AddComponent<engine::MeshRenderer>();
  renderer.mesh = ClosedCube(1.0f);
  auto& collider = n->AddComponent<MeshCollider>();
  EXPECT_EQ(HitName(kAlongZ), "");
  collider.SetFromRenderer(renderer);
  EXPECT_EQ(collider.sharedMesh(), renderer.mesh);
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 12.5f, 1e-3f);
}

TEST_F(PhysicsTest, MovedColliderIsHitWhereItIsNow) {
  Node* box = Box("box", {0, 0, 2});
  EXPECT_EQ(HitName(kAlongZ), "box");
  box->SetLocalPosition({5, 0, 2});
  EXPECT_EQ(HitName(kAlongZ), "");
  EXPECT_EQ(HitName({{5.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
  Frames(1);
  EXPECT_EQ(HitName({{5.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
}

TEST_F(PhysicsTest, MovingAParentMovesTheCollider) {
  Node* parent = scene().CreateNode("parent");
  Box("child", {0, 0, 2}, 0, parent);
  EXPECT_EQ(HitName(kAlongZ), "child");
  parent->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(HitName(kAlongZ), "");
  EXPECT_EQ(HitName({{0.0f, 3.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "child");
  // Turning the parent a quarter about y carries the child from +z to +x.
  parent->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_EQ(HitName({{-10.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}), "child");
}

TEST_F(PhysicsTest, ReparentedColliderFollowsItsNewParent) {
  Node* left = scene().CreateNode("left");
  Node* right = scene().CreateNode("right");
  right->SetLocalPosition({10, 0, 0});
  Node* box = Box("box", {0, 0, 2}, 0, left);
  EXPECT_EQ(HitName(kAlongZ), "box");
  box->SetParent(right, false);
  EXPECT_EQ(HitName(kAlongZ), "");
  EXPECT_EQ(HitName({{10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
  // Keeping the world placement leaves it where it is; then the new parent carries it.
  box->SetParent(left, true);
  EXPECT_EQ(HitName({{10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
  left->SetLocalPosition({0, 0, 20});
  EXPECT_EQ(HitName({{10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
  auto hit = Physics::Raycast({{10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 21.5f, 1e-3f);
}

// Parents that moved different numbers of times before the child changes hands: the move must
// still be seen, however the placement bookkeeping of the two parents compares.
TEST_F(PhysicsTest, ReparentingBetweenParentsWithDifferentHistoriesIsSeen) {
  for (int movesLeft = 1; movesLeft < 6; ++movesLeft) {
    for (int movesRight = 0; movesRight < 6; ++movesRight) {
      Node* left = scene().CreateNode("left");
      Node* right = scene().CreateNode("right");
      for (int i = 0; i < movesLeft; ++i) left->SetLocalPosition({0.0f, 0.0f, static_cast<float>(i)});
      left->SetLocalPosition(glm::vec3(0.0f));
      for (int i = 0; i < movesRight; ++i) right->SetLocalPosition({10.0f, 0.0f, static_cast<float>(i)});
      right->SetLocalPosition({10.0f, 0.0f, 0.0f});
      Node* box = Box("box", {0, 0, 2}, 0, left);
      ASSERT_EQ(HitName(kAlongZ), "box");
      box->SetParent(right, false);
      EXPECT_EQ(HitName(kAlongZ), "") << movesLeft << " " << movesRight;
      EXPECT_EQ(HitName({{10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box") << movesLeft << " " << movesRight;
      scene().DestroyImmediate(left);
      scene().DestroyImmediate(right);
    }
  }
}

TEST_F(PhysicsTest, InactiveOrDisabledCollidersAreNotHit) {
  Node* parent = scene().CreateNode("parent");
  Node* box = Box("box", {0, 0, 2}, 0, parent);
  Collider* collider = box->GetComponent<Collider>();
  box->SetActive(false);
  EXPECT_EQ(HitName(kAlongZ), "");
  box->SetActive(true);
  EXPECT_EQ(HitName(kAlongZ), "box");
  parent->SetActive(false);
  EXPECT_EQ(HitName(kAlongZ), "");
  // Moved while inactive: found at its new place once active again.
  box->SetLocalPosition({0, 1, 2});
  parent->SetActive(true);
  EXPECT_EQ(HitName({{0.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
  collider->SetEnabled(false);
  EXPECT_FALSE(collider->inWorld());
  EXPECT_EQ(HitName({{0.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "");
  collider->SetEnabled(true);
  EXPECT_EQ(HitName({{0.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");
}

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheWorldAtTheEndOfTheFrame) {
  Node* box = Box("box", {0, 0, 2});
  Node* other = Box("other", {0, 0, 6});
  engine::Destroy(box);
  EXPECT_EQ(HitName(kAlongZ), "box");  // destruction takes effect at the end of the frame
  Frames(1);
  EXPECT_EQ(HitName(kAlongZ), "other");
  engine::Destroy(other->GetComponent<Collider>());
  Frames(1);
  EXPECT_EQ(HitName(kAlongZ), "");
  EXPECT_EQ(engine::PhysicsWorld::Of(rt()).colliderCount(), 0u);
}

TEST_F(PhysicsTest, LossyScaleAppliesToBoxesAndMeshes) {
  Node* parent = scene().CreateNode("parent");
  parent->SetLocalScale(glm::vec3(2.0f));
  Node* box = Box("box", {0, 0, 0}, 0, parent);
  box->SetLocalScale({1.0f, 1.0f, 3.0f});  // depth 6 in the world
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -3.0f, 1e-3f);
  EXPECT_EQ(HitName({{1.5f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "");  // width 2 only
  EXPECT_EQ(HitName({{0.9f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "box");

  Destroy(parent);
  Frames(1);
  Node* mesh = Cube("mesh", {0, 0, 0}, 1.0f);
  mesh->SetLocalScale(glm::vec3(4.0f));
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -2.0f, 1e-3f);
  // Scaled down to nothing it cannot be hit; scaled up again it can.
  mesh->SetLocalScale(glm::vec3(0.0f));
  EXPECT_EQ(HitName(kAlongZ), "");
  mesh->SetLocalScale(glm::vec3(1.0f));
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
}

TEST_F(PhysicsTest, BoxCentreAndSizeFollowScaleAndRotation) {
  Node* n = scene().CreateNode("box");
  auto& box = n->AddComponent<BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  n->SetLocalScale(glm::vec3(2.0f));
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 1.0f, 1e-3f);  // centre at z 2, half depth 1
  box.SetSize({1.0f, 1.0f, 2.0f});
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 0.0f, 1e-3f);
  // A quarter turn about y swings the offset centre from +z to +x.
  // The box now spans x 0..4 and z -1..1.
  n->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_EQ(HitName({{-0.5f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}}), "");
  hit = Physics::Raycast({{3.5f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -1.0f, 1e-3f);
  hit = Physics::Raycast({{-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// A service that builds a collider during its own frame hook, as a UI click handler may spawn a
// figure: the physics world that this brings into being must not upset the runtime's services.
class SpawningService : public engine::Service {
 public:
  explicit SpawningService(engine::Scene& scene) : scene_(scene) {}
  void EarlyUpdate() override {
    if (spawned_) return;
    spawned_ = true;
    Node* n = scene_.CreateNode("spawned");
    n->SetLocalPosition({0, 0, 2});
    n->AddComponent<BoxCollider>(glm::vec3(1.0f));
  }

 private:
  engine::Scene& scene_;
  bool spawned_ = false;
};

TEST_F(PhysicsTest, ColliderMadeInsideAServiceHookJoinsTheWorld) {
  // However many services run around it (the world joins the list while the list is walked).
  for (int others = 0; others < 9; ++others) {
    engine::Runtime runtime;
    for (int i = 0; i < others / 2; ++i) runtime.AddService(std::make_unique<engine::Service>());
    runtime.AddService(std::make_unique<SpawningService>(runtime.scene()));
    for (int i = others / 2; i < others; ++i) runtime.AddService(std::make_unique<engine::Service>());
    runtime.StepFrames(2);
    EXPECT_EQ(HitName(kAlongZ), "spawned") << others;
  }
}

TEST_F(PhysicsTest, CollidersCreatedInABatchJoinWhenTheBatchCloses) {
  Node* root = nullptr;
  {
    engine::CreationBatch batch(scene());
    root = scene().CreateNode("root");
    Box("part", {0, 0, 2}, 6, root);
    EXPECT_EQ(HitName(kAlongZ), "");
  }
  EXPECT_EQ(HitName(kAlongZ, Physics::kUnlimited, 1u << 6), "part");
}

}  // namespace
