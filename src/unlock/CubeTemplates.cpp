/*
 * Builds a puzzle cube from its JSON layout and colours it in a separate step. Register ties each
 * path to Build, which reads the file only when the template is instantiated, then adds the
 * character root, the blocks through AddBlock, and last the PuzzleCube that gathers them. Tint
 * works on the finished cube through Blocks(), so it has an effect only once PuzzleCube::Awake has
 * filled that list. Until then the renderers keep their default colour.
 */
#include "unlock/CubeTemplates.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>

#include "app/Format.h"
#include "content/DataError.h"
#include "content/PuzzleCubeLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Templates.h"
#include "unlock/BlockMarks.h"
#include "unlock/PuzzleCube.h"
#include "unlock/PuzzleCubeBlock.h"

namespace {

// Shared by the body and its marks, which are sized to the flat part that the rounding leaves.
constexpr float kCornerRadius = 0.14f;
constexpr float kGap = 0.04f;  // between neighbouring blocks, so each reads as a piece of its own

// Tint tells marks from bodies by this node name alone.
constexpr const char* kMarksName = "Marks";
// The marks: cream on the sweet blocks, a pale green glow on the dark ones.
constexpr glm::vec4 kCuteMarks{1.0f, 0.98f, 0.94f, 1.0f};
constexpr glm::vec4 kScaryMarks{0.70f, 1.0f, 0.62f, 1.0f};
constexpr glm::vec3 kScaryMarksGlow{0.22f, 0.40f, 0.16f};

constexpr std::array<glm::vec4, 6> kCutePalette = {{{1.00f, 0.56f, 0.62f, 1.0f},
                                                    {1.00f, 0.80f, 0.36f, 1.0f},
                                                    {0.46f, 0.82f, 0.96f, 1.0f},
                                                    {0.62f, 0.88f, 0.52f, 1.0f},
                                                    {0.78f, 0.64f, 0.98f, 1.0f},
                                                    {1.00f, 0.68f, 0.44f, 1.0f}}};
// Has to keep the same length as the cute palette, since Tint binds either one to a single
// reference.
constexpr std::array<glm::vec4, 6> kScaryPalette = {{{0.30f, 0.26f, 0.38f, 1.0f},
                                                     {0.22f, 0.24f, 0.30f, 1.0f},
                                                     {0.42f, 0.20f, 0.26f, 1.0f},
                                                     {0.26f, 0.34f, 0.30f, 1.0f},
                                                     {0.36f, 0.30f, 0.22f, 1.0f},
                                                     {0.18f, 0.18f, 0.24f, 1.0f}}};

void AddBlock(engine::Node& cube, const content::PuzzleCubeLayout& layout, size_t index) {
  engine::Scene& scene = engine::Runtime::Get().scene();
  const content::PuzzleCubeLayout::Block& data = layout.blocks[index];
  const glm::vec3 size(data.size[0], data.size[1], data.size[2]);
  engine::Node* node = scene.CreateNode(Format("Block{0}", static_cast<int>(index)), &cube);
  node->SetLocalPosition({data.position[0], data.position[1], data.position[2]});
  // The node's scale is the block's size: it stretches the unit collider to fit, and
  // PuzzleCubeBlock reads it back to work out how far to probe.
  node->SetLocalScale(size);
  node->SetLayer(layout.blockLayer);
  node->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  auto& block = node->AddComponent<PuzzleCubeBlock>();
  // A value that Axis does not know would give a zero axis, and with it no marks and a PathIsClear
  // that reports false. It has to be set before the marks are built from it below.
  block._moveDirection = static_cast<PuzzleCubeBlock::Direction>(data.direction);
  // The look: a rounded box of the block's true size in a child that undoes the block's scale,
  // so the corners stay round on long blocks.
  engine::Node* look = scene.CreateNode("Look", node);
  // A block of 1 by 1 by 3 gets a look scaled 1, 1, 1/3, so the two cancel out and the mesh keeps
  // its own measures. No side of the block may be zero.
  look->SetLocalScale(1.0f / size);
  auto& renderer = look->AddComponent<engine::MeshRenderer>();
  // The gap comes off the whole length, half at each end: a side of 3 is drawn as 2.96, and two
  // touching blocks show 0.04 between them. The collider keeps the full size.
  renderer.mesh = engine::meshes::RoundedBox(size - kGap, kCornerRadius);
  renderer.glossiness = 0.55f;
  // Its way out, raised on its faces in a colour of their own.
  engine::Node* marks = scene.CreateNode(kMarksName, look);
  auto& painted = marks->AddComponent<engine::MeshRenderer>();
  // Takes the same size and radius as the body, so the marks lie on its faces. They hang below
  // Look because SetHinted lights the first renderer it finds under the block and counts on that
  // being the body.
  painted.mesh = BlockMarks::Build(size - kGap, kCornerRadius, PuzzleCubeBlock::Axis(block._moveDirection));
  painted.glossiness = 0.3f;
}

}  // namespace

void CubeTemplates::Register() {
  engine::Templates& templates = engine::Templates::Get();
  for (int i = 0; i < kCount; ++i) {
    templates.Register(Format("Prefabs/PuzzleCube/PuzzleCube_{0}", i), [i](engine::Node& root) { Build(i, root); });
  }
}

// A missing or unreadable file is logged and gives false before anything is added to the root.
bool CubeTemplates::Build(int index, engine::Node& root) {
  const std::string name = Format("PuzzleCube/PuzzleCube_{0}", index);
  const auto file = engine::Resources::Get().Resolve(name, {".json"});
  if (!file) {
    engine::DebugLog("Puzzle cube not found: " + name);
    return false;
  }
  content::PuzzleCubeLayout layout;
  try {
    layout = content::PuzzleCubeLayout::Load(*file);
  } catch (const std::exception& e) {
    engine::DebugLog(std::string("Puzzle cube unreadable: ") + e.what());
    return false;
  }
  engine::Node* characterRoot = engine::Runtime::Get().scene().CreateNode("CharacterRoot", &root);
  characterRoot->SetLocalPosition({layout.characterRoot[0], layout.characterRoot[1], layout.characterRoot[2]});
  characterRoot->SetLocalScale(glm::vec3(static_cast<float>(layout.characterScale)));
  for (size_t i = 0; i < layout.blocks.size(); ++i) AddBlock(root, layout, i);
  // Added after the blocks, because PuzzleCube::Awake collects those it finds below this node.
  root.AddComponent<PuzzleCube>()._characterRoot = characterRoot;
  return true;
}

void CubeTemplates::Tint(PuzzleCube& cube, GameModeType side) {
  const auto& palette = side == GameModeType::Scary ? kScaryPalette : kCutePalette;
  // Counts only the blocks still there, so a call after some have left can give the rest other
  // colours.
  size_t i = 0;
  for (const auto& block : cube.Blocks()) {
    if (!block) continue;
    for (engine::MeshRenderer* renderer : block->node().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (renderer->node().name() != kMarksName) {
        // Seven is one more than the palette's six, so neighbours in the list differ: blocks 0, 1,
        // 2 and 3 take entries 3, 4, 5 and 0. The body's emission is left alone, as SetHinted uses
        // it for the hint.
        renderer->color = palette[(i * 7 + 3) % palette.size()];
        continue;
      }
      renderer->color = side == GameModeType::Scary ? kScaryMarks : kCuteMarks;
      // The zero also clears the glow of an earlier scary tint.
      renderer->emission = side == GameModeType::Scary ? kScaryMarksGlow : glm::vec3(0.0f);
    }
    ++i;
  }
}
