#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Mesh.h"

namespace {

using engine::Mesh;

struct Case {
  std::string name;
  std::function<std::shared_ptr<const Mesh>()> make;
  double volume;
  // Where the outward normal of a surface point must point away from.
  std::function<glm::vec3(const glm::vec3&)> inside;
};

const float kPi = glm::pi<float>();

std::vector<Case> Cases() {
  auto centre = [](const glm::vec3&) { return glm::vec3(0.0f); };
  return {
      {"Box",
       [] {
         return engine::meshes::Box({1.0f, 2.0f, 3.0f});
       },
       6.0, centre},
      {"Sphere", [] { return engine::meshes::Sphere(0.5f, 48, 32); }, 4.0 / 3.0 * kPi * 0.125, centre},
      {"Capsule", [] { return engine::meshes::Capsule(0.5f, 2.0f, 48, 32); },
       kPi * 0.25 * 1.0 + 4.0 / 3.0 * kPi * 0.125,
       [](const glm::vec3& p) { return glm::vec3(0.0f, glm::clamp(p.y, -0.5f, 0.5f), 0.0f); }},
      {"Cylinder", [] { return engine::meshes::Cylinder(0.5f, 2.0f, 64); }, kPi * 0.25 * 2.0, centre},
      {"Cone", [] { return engine::meshes::Cone(0.5f, 1.5f, 64); }, kPi * 0.25 * 1.5 / 3.0, centre},
      {"RoundedBox",
       [] {
         return engine::meshes::RoundedBox({1.0f, 2.0f, 3.0f}, 0.2f, 6);
       },
       // the inner box, its faces pushed out by r, the quarter cylinders of its edges, the corner spheres
       0.6 * 1.6 * 2.6 + 0.4 * (0.6 * 1.6 + 1.6 * 2.6 + 2.6 * 0.6) + kPi * 0.04 * (0.6 + 1.6 + 2.6) +
           4.0 / 3.0 * kPi * 0.008,
       [](const glm::vec3& p) { return glm::clamp(p, glm::vec3(-0.3f, -0.8f, -1.3f), glm::vec3(0.3f, 0.8f, 1.3f)); }},
      {"Torus", [] { return engine::meshes::Torus(1.0f, 0.25f, 64, 32); }, 2.0 * kPi * kPi * 1.0 * 0.0625,
       [](const glm::vec3& p) {
         const glm::vec2 flat(p.x, p.z);
         const glm::vec2 ring = glm::length(flat) > 0 ? glm::normalize(flat) : glm::vec2(1, 0);
         return glm::vec3(ring.x, 0.0f, ring.y);
       }},
  };
}

// Every case, and the low-detail version of each round one: the same checks hold for both.
std::vector<Case> CasesAndLowDetail() {
  std::vector<Case> all = Cases();
  for (const Case& c : Cases()) {
    if (!c.make()->lowDetail) continue;
    all.push_back({c.name + "LowDetail", [make = c.make] { return make()->lowDetail; }, c.volume, c.inside});
  }
  return all;
}

class MeshShapes : public ::testing::TestWithParam<Case> {};

// The enclosed volume by the divergence theorem: positive only if every face winds outward.
TEST_P(MeshShapes, EnclosesItsVolumeWithOutwardWinding) {
  const auto mesh = GetParam().make();
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  double volume = 0.0;
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    const glm::dvec3 a = mesh->positions[mesh->indices[i]];
    const glm::dvec3 b = mesh->positions[mesh->indices[i + 1]];
    const glm::dvec3 c = mesh->positions[mesh->indices[i + 2]];
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  EXPECT_NEAR(volume, GetParam().volume, GetParam().volume * 0.03);
}

TEST_P(MeshShapes, NormalsAreUnitOutwardAndAgreeWithTheFaces) {
  const auto mesh = GetParam().make();
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
    const glm::vec3 away = mesh->positions[i] - GetParam().inside(mesh->positions[i]);
    EXPECT_GE(glm::dot(mesh->normals[i], away), -1e-5f) << "vertex " << i;
  }
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    const uint32_t ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
    const glm::vec3 face =
        glm::cross(mesh->positions[ib] - mesh->positions[ia], mesh->positions[ic] - mesh->positions[ia]);
    ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
    const glm::vec3 smooth = mesh->normals[ia] + mesh->normals[ib] + mesh->normals[ic];
    EXPECT_GT(glm::dot(face, smooth), 0.0f) << "triangle " << i / 3;
  }
}

// Closed: with coincident vertices welded, every edge has exactly one partner running the other way.
TEST_P(MeshShapes, IsClosed) {
  const auto mesh = GetParam().make();
  auto key = [&](uint32_t index) {
    const glm::vec3 p = mesh->positions[index] * 1e4f;
    return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
  };
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      edges[{key(mesh->indices[i + k]), key(mesh->indices[i + (k + 1) % 3])}]++;
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1);
    auto reverse = edges.find({edge.second, edge.first});
    ASSERT_NE(reverse, edges.end());
    EXPECT_EQ(reverse->second, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshShapes, ::testing::ValuesIn(CasesAndLowDetail()),
                         [](const auto& tested) { return tested.param.name; });

std::pair<glm::vec3, glm::vec3> Bounds(const Mesh& mesh) {
  glm::vec3 low(1e30f), high(-1e30f);
  for (const glm::vec3& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return {low, high};
}

// The low-detail version has at most 70 % of the triangles but the same extent, at the counts the
// game's figures and stage use as well as at fine ones, and so have its own lower versions; a
// plain box has none.
TEST(MeshLowDetail, KeepsTheBoundsWithFewerTriangles) {
  std::vector<Case> cases = Cases();
  cases.push_back({"FigureSphere", [] { return engine::meshes::Sphere(0.3f); }, 0.0, nullptr});
  cases.push_back({"SmallSphere", [] { return engine::meshes::Sphere(0.03f, 12, 8); }, 0.0, nullptr});
  cases.push_back({"FigureCapsule", [] { return engine::meshes::Capsule(0.2f, 0.9f, 24, 6); }, 0.0, nullptr});
  cases.push_back({"RingTorus", [] { return engine::meshes::Torus(3.0f, 0.2f, 48, 10); }, 0.0, nullptr});
  cases.push_back({"PadCylinder", [] { return engine::meshes::Cylinder(2.0f, 0.3f, 40); }, 0.0, nullptr});
  for (const Case& c : cases) {
    const auto mesh = c.make();
    if (c.name == "Box") {
      EXPECT_FALSE(mesh->lowDetail) << "a box has nothing to simplify";
      continue;
    }
    ASSERT_TRUE(mesh->lowDetail) << c.name;
    const Mesh& low = *mesh->lowDetail;
    EXPECT_LE(low.indices.size() * 10, mesh->indices.size() * 7) << c.name;
    for (const Mesh* m = &low; m->lowDetail; m = m->lowDetail.get()) {
      EXPECT_LT(m->lowDetail->indices.size(), m->indices.size()) << c.name << ": each step has fewer triangles";
      EXPECT_EQ(Bounds(*m->lowDetail), Bounds(low)) << c.name << ": and the same bounds";
    }
    const auto [fullMin, fullMax] = Bounds(*mesh);
    const auto [lowMin, lowMax] = Bounds(low);
    // Never smaller; larger only where the full mesh's own facets miss the shape's extreme
    // points (the ring's ten sides), which the low one keeps.
    for (int axis = 0; axis < 3; ++axis) {
      const float slack = (fullMax[axis] - fullMin[axis]) * 0.03f;
      EXPECT_LE(lowMin[axis], fullMin[axis] + 1e-5f) << c.name << " axis " << axis;
      EXPECT_GE(lowMin[axis], fullMin[axis] - slack) << c.name << " axis " << axis;
      EXPECT_GE(lowMax[axis], fullMax[axis] - 1e-5f) << c.name << " axis " << axis;
      EXPECT_LE(lowMax[axis], fullMax[axis] + slack) << c.name << " axis " << axis;
    }
  }
}

TEST(MeshIdentity, EveryMeshHasItsOwnId) {
  const auto a = engine::meshes::Sphere(1.0f);
  const auto b = engine::meshes::Sphere(1.0f);
  EXPECT_NE(a->id, b->id);
}

}  // namespace
