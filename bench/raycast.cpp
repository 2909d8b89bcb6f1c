// Ray casts per second against a stage-sized world of 100 colliders, half boxes and half
// sphere meshes, as the pad and the puzzle cube cast them.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"

namespace {

// 100 colliders on a 10 x 10 grid, boxes and meshes alternating, on layers 6 and 7.
struct World {
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  // Raw pointers in creation order, so index i is the collider in column i % 10, row i / 10.
  std::vector<engine::Node*> nodes;
  std::vector<engine::Ray> hits;    // rays aimed at the colliders
  std::vector<engine::Ray> misses;  // rays that pass between them

  World() {
    auto sphere = engine::meshes::Sphere(0.5f, 24, 16);
    for (int i = 0; i < 100; ++i) {
      engine::Node* n = runtime->scene().CreateNode(std::to_string(i));
      // Centres lie 2 apart, from 0 to 18 on both axes: i = 37 lands at x = 14, y = 6.
      n->SetLocalPosition({static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 2.0f, 0.0f});
      // The parity that picks the layer also picks the shape, so layer 6 holds only boxes and
      // layer 7 only meshes. With ten to a row, parity follows the column, so whole columns
      // alternate.
      n->SetLayer(6 + i % 2);
      if (i % 2 == 0) {
        n->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
      } else {
        n->AddComponent<engine::MeshCollider>(sphere);
      }
      nodes.push_back(n);
    }
    // A constant seed, so repeated runs of the same binary cast the same rays.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::uniform_int_distribution<int> cell(0, 9);
    const glm::vec3 eye(9.0f, 9.0f, -20.0f);
    for (int i = 0; i < 1024; ++i) {
      const glm::vec3 target(cell(rng) * 2.0f + jitter(rng), cell(rng) * 2.0f + jitter(rng), 0.0f);
      hits.push_back({eye, glm::normalize(target - eye)});
      // Odd coordinates fall midway between centres: cell 4 gives 9, between 8 and 10, and cell 9
      // gives 19, just past the last column.
      const glm::vec3 gap(cell(rng) * 2.0f + 1.0f, cell(rng) * 2.0f + 1.0f, 0.0f);
      misses.push_back({eye, glm::normalize(gap - eye)});
    }
    engine::PhysicsWorld::Of(*runtime).Sync();
  }
};

void Cast(benchmark::State& state, const std::vector<engine::Ray>& rays, engine::PhysicsWorld& world, uint32_t mask) {
  size_t i = 0, found = 0;
  for (auto _ : state) {
    // The mask works as a modulo because World makes 1024 rays, a power of two: cast 1024 starts
    // again at ray 0. A different ray count needs a different mask here and in
    // BM_RaycastAfterMovingTen.
    auto hit = world.Raycast(rays[i++ & 1023], engine::PhysicsWorld::kUnlimited, mask, true);
    found += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // The share of casts that found a collider, which shows whether the aimed and gap rays behave as
  // intended.
  state.counters["hit_ratio"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_RaycastHit(benchmark::State& state) {
  World w;
  Cast(state, w.hits, engine::PhysicsWorld::Of(*w.runtime), engine::PhysicsWorld::kAllLayers);
}
BENCHMARK(BM_RaycastHit);

void BM_RaycastMiss(benchmark::State& state) {
  World w;
  Cast(state, w.misses, engine::PhysicsWorld::Of(*w.runtime), engine::PhysicsWorld::kAllLayers);
}
BENCHMARK(BM_RaycastMiss);

void BM_RaycastOneLayer(benchmark::State& state) {
  World w;
  // Rays still aim at both kinds of column, but the mask has only bit 6 set, the layer of the
  // boxes.
  Cast(state, w.hits, engine::PhysicsWorld::Of(*w.runtime), 1u << 6);
}
BENCHMARK(BM_RaycastOneLayer);

// Ten colliders move before every cast, as animated figures do each frame.
void BM_RaycastAfterMovingTen(benchmark::State& state) {
  World w;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*w.runtime);
  size_t i = 0;
  for (auto _ : state) {
    // Cycles through 0 to 0.06, so z differs from the previous iteration's value each time.
    const float wobble = static_cast<float>(i % 7) * 0.01f;
    for (int k = 0; k < 10; ++k) {
      // Indices 0, 10, up to 90 are the whole first column, all boxes.
      engine::Node* n = w.nodes[static_cast<size_t>(k * 10)];
      n->SetLocalPosition({n->localPosition().x, n->localPosition().y, wobble});
    }
    // The moves above are inside the timed loop, so the figure covers them as well as the cast.
    benchmark::DoNotOptimize(world.Raycast(w.hits[i++ & 1023]));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastAfterMovingTen);

}  // namespace

BENCHMARK_MAIN();
