/*
 * Fills a given root node with stage content when its template path is instantiated. Register ties
 * the paths to BuildCharacter, BuildLocation and BuildBackground, so it has to run before a path
 * is asked for. Characters come from FigureBuilder; the stages and backgrounds take their measures
 * and colours from the mode's StageLayout. BuildLocation lays out the scenery and then the cells,
 * each wired to its own body, character root, highlight, puff and ring. PlaceCamera is no
 * template: it is called directly and asks for the same layout, and nothing is kept here between
 * calls.
 */
#include "stage/StageTemplates.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "app/Format.h"
#include "content/CharacterType.h"
#include "content/FigureBuilder.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Templates.h"
#include "stage/Character.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/StageLayout.h"
#include "stage/WaitingCue.h"

namespace {

constexpr const char* kCharacterPrefix = "Prefabs/Characters/";

// Layout rotations are in degrees, while glm builds a quaternion from Euler angles in radians.
glm::quat Euler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

// Appends `part`, moved by `offset`, to `into`.
void Merge(engine::Mesh& into, const engine::Mesh& part, const glm::vec3& offset) {
  // Must be read before the positions grow: the part's indices count from its own first vertex.
  // With 100 vertices already in `into`, the part's index 2 becomes 102.
  const auto base = static_cast<uint32_t>(into.positions.size());
  for (const auto& p : part.positions) into.positions.push_back(p + offset);
  // A move does not turn a surface, so normals are copied as they are; one per position keeps both
  // arrays in step.
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  for (uint32_t i : part.indices) into.indices.push_back(base + i);
}

// A low round pedestal with a rounded top edge: a wide lower drum, a narrower top cap and a
// torus that joins them.
std::shared_ptr<engine::Mesh> Pedestal(float radius, float height, float rim) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Each cylinder is lifted by half its height, so the pedestal stands on y = 0. With radius 0.5,
  // height 0.2 and rim 0.05 the drum is 0.5 wide up to 0.15, the cap 0.45 wide up to 0.2, and the
  // torus runs at radius 0.45 and height 0.15 to round the step between them. The rim has to be
  // smaller than both radius and height.
  Merge(*mesh, *engine::meshes::Cylinder(radius, height - rim, 40), {0.0f, (height - rim) * 0.5f, 0.0f});
  Merge(*mesh, *engine::meshes::Cylinder(radius - rim, height, 40), {0.0f, height * 0.5f, 0.0f});
  Merge(*mesh, *engine::meshes::Torus(radius - rim, rim, 40, 12), {0.0f, height - rim, 0.0f});
  return mesh;
}

// An unknown shape name falls through to a box, the one shape that reads `size`. The torus takes
// `height` as its second measure, the thickness of its ring.
std::shared_ptr<engine::Mesh> ShapeMesh(const StageLayout::Shape& s) {
  if (s.shape == "sphere") return engine::meshes::Sphere(s.radius);
  if (s.shape == "cylinder") return engine::meshes::Cylinder(s.radius, s.height);
  if (s.shape == "cone") return engine::meshes::Cone(s.radius, s.height);
  if (s.shape == "torus") return engine::meshes::Torus(s.radius, s.height);
  return engine::meshes::Box(s.size);
}

engine::MeshRenderer& AddRenderer(engine::Node& node, std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color,
                                  float glossiness, const glm::vec3& emission = glm::vec3(0.0f)) {
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.color = color;
  renderer.glossiness = glossiness;
  renderer.emission = emission;
  return renderer;
}

void AddShape(engine::Node& parent, const StageLayout::Shape& s) {
  engine::Node* node = engine::Runtime::Get().scene().CreateNode(s.name, &parent);
  node->SetLocalPosition(s.position);
  node->SetLocalRotation(Euler(s.rotation));
  AddRenderer(*node, ShapeMesh(s), s.color, s.glossiness, s.emission);
}

// A vertical gradient from `bottom` to `top`, for stages without background art.
std::shared_ptr<engine::Sprite> Gradient(const glm::vec4& top, const glm::vec4& bottom, const std::string& name) {
  // Colour changes only from row to row, so a few columns are enough; BuildBackground stretches
  // the result to the designed area.
  constexpr int kWidth = 4;
  constexpr int kHeight = 256;
  engine::Image image;
  image.width = kWidth;
  image.height = kHeight;
  image.rgba.resize(static_cast<size_t>(kWidth * kHeight * 4));
  for (int y = 0; y < kHeight; ++y) {
    // Divided by the last row's number, not by the row count, so that row 255 gives exactly 1 and
    // ends on the pure bottom colour.
    const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);  // 0 at the top row
    // The added half turns the cast's cutting off into rounding: 0.25 gives 63.75, then 64.25, and
    // is stored as 64. Full brightness gives 255.5, which the clamp below brings back to 255
    // before the cast.
    const glm::vec4 c = glm::mix(top, bottom, t) * 255.0f + 0.5f;
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* px = &image.rgba[static_cast<size_t>((y * kWidth + x) * 4)];
      for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(glm::clamp(c[k], 0.0f, 255.0f));
    }
  }
  return engine::Sprite::FromImage(std::move(image), name);
}

}  // namespace

void StageTemplates::Register() {
  engine::Templates& templates = engine::Templates::Get();
  // One handler serves every path under the prefix and works out side and kind from the path
  // itself; the stages and backgrounds are registered by full name.
  templates.RegisterPrefix(kCharacterPrefix, &StageTemplates::BuildCharacter);
  for (GameModeType mode : {GameModeType::Cute, GameModeType::Scary}) {
    // `mode` is captured by value because the builder runs long after this loop variable is gone.
    templates.Register(Format("Prefabs/Mods/{0}", mode), [mode](engine::Node& root) { BuildLocation(mode, root); });
    templates.Register(Format("Prefabs/Backgrounds/Background_{0}", mode),
                       [mode](engine::Node& root) { BuildBackground(mode, root); });
  }
}

void StageTemplates::PlaceCamera(engine::Camera& camera, GameModeType mode) {
  const auto layout = StageLayout::Load(mode);
  // Without a layout the camera keeps the place and view it had.
  if (!layout) return;
  // The position comes before LookAt, which aims from where the camera stands.
  camera.node().SetWorldPosition(layout->cameraPosition);
  camera.fieldOfView = layout->cameraFieldOfView;
  camera.LookAt(layout->cameraTarget);
}

// For "Prefabs/Characters/Cute/X" the rest is "Cute/X", split at its first slash into side "Cute"
// and kind "X". A path with no second part, another side or an unknown kind returns false before
// anything is added to the root.
bool StageTemplates::BuildCharacter(const std::string& path, engine::Node& root) {
  // Relies on the path starting with the prefix, as those routed here by RegisterPrefix do; substr
  // throws on a shorter one.
  const std::string rest = path.substr(std::string(kCharacterPrefix).size());
  const auto slash = rest.find('/');
  if (slash == std::string::npos) return false;
  const std::string side = rest.substr(0, slash);
  const auto kind = ParseCharacterType(rest.substr(slash + 1));
  if ((side != "Cute" && side != "Scary") || !kind || *kind == CharacterType::None) return false;
  // The figure comes first, so a failed build leaves the root without a player or a Character.
  // PuzzleCube::SpawnCharacter removes these two again from its still model.
  if (!FigureBuilder::Build(FigureBuilder::ResourcePath(side, MemberName(*kind)), root)) return false;
  root.AddComponent<engine::AudioPlayer>();
  root.AddComponent<Character>()._myType = *kind;
  return true;
}

void StageTemplates::BuildLocation(GameModeType mode, engine::Node& root) {
  auto& location = root.AddComponent<GameplayLocation>();
  // Set before the layout is looked up: without a layout the root still carries a GameplayLocation
  // that knows its mode, only with no scenery or cells.
  location._mode = mode;
  const auto layout = StageLayout::Load(mode);
  if (!layout) return;
  root.AddComponent<engine::MeshBatch>();  // the stage set draws together
  BuildScenery(*layout, root);
  engine::Node* cells = engine::Runtime::Get().scene().CreateNode("Cells", &root);
  // The depth sits on the common parent, so each cell sets only its own x.
  cells->SetLocalPosition({0.0f, 0.0f, layout->cellsDepth});
  for (int i = 0; i < layout->cellCount; ++i) BuildCell(*layout, i, *cells);
}

void StageTemplates::BuildCell(const StageLayout& layout, int index, engine::Node& cells) {
  engine::Scene& scene = engine::Runtime::Get().scene();
  engine::Node* cellNode = scene.CreateNode(Format("Cell{0}", index), &cells);
  cellNode->SetLocalPosition({layout.CellX(index), 0.0f, 0.0f});
  // The layer comes from the layout and has to be one of those in kCellLayerMask, or the pad's
  // casts pass the cell by.
  cellNode->SetLayer(layout.cellLayer);
  // One box over the pedestal and the figure on it, so that drops and taps find the cell
  // whether it is empty or not.
  cellNode->AddComponent<engine::BoxCollider>(layout.colliderSize, layout.colliderCenter);

  engine::Node* body = scene.CreateNode("Body", cellNode);
  AddRenderer(*body, Pedestal(layout.bodyRadius, layout.bodyHeight, layout.bodyRim), layout.bodyColor,
              layout.bodyGlossiness);
  engine::Node* characterRoot = scene.CreateNode("CharacterRoot", cellNode);
  // Height and scale belong to this node, so a figure placed under it at its origin stands at the
  // right height and size.
  characterRoot->SetLocalPosition({0.0f, layout.characterRootHeight, 0.0f});
  characterRoot->SetLocalScale(glm::vec3(layout.characterScale));
  engine::Node* ring = scene.CreateNode("WaitingRing", cellNode);
  ring->SetLocalPosition({0.0f, 0.02f, 0.0f});
  AddRenderer(*ring, engine::meshes::Torus(layout.ringRadius, layout.ringThickness, 48, 10), layout.ringColor, 0.6f,
              layout.ringEmission);
  // Ring and highlight both start switched off; WaitingCue and CharacterCell hold the references
  // through which they are reached.
  ring->SetActive(false);
  engine::Node* highlight = scene.CreateNode("Highlight", cellNode);
  // Raised by half its height so that the cylinder's foot rests at the cell's origin.
  highlight->SetLocalPosition({0.0f, layout.highlightHeight * 0.5f, 0.0f});
  AddRenderer(*highlight, engine::meshes::Cylinder(layout.highlightRadius, layout.highlightHeight, 40),
              layout.highlightColor, 0.0f, layout.highlightEmission);
  highlight->SetActive(false);
  engine::Node* puffNode = scene.CreateNode("Puff", cellNode);
  puffNode->SetLocalPosition({0.0f, 0.55f, 0.0f});
  auto& puff = puffNode->AddComponent<engine::ParticleSystem>();
  puff.burstCount = 18;
  puff.lifetime = {0.45f, 0.75f};
  puff.speed = {0.8f, 2.0f};
  puff.spreadAngle = 80.0f;
  puff.emitRadius = 0.3f;
  puff.size = {0.22f, 0.38f};
  puff.endSize = 1.7f;
  puff.spin = {-90.0f, 90.0f};
  // Upward, so the puff rises while the drag slows its burst.
  puff.gravity = {0.0f, 0.8f, 0.0f};
  puff.drag = 2.5f;
  puff.fadeFrom = 0.25f;
  puff.duration = 0.0f;
  puff.colors = layout.puffColors;
  puff.shape = engine::ParticleSystem::Shape::Circle;

  // The components come last because they refer to the nodes built above.
  auto& cell = cellNode->AddComponent<CharacterCell>();
  cell._body = body;
  cell._characterRoot = characterRoot;
  cell._highlight = highlight;
  cell._puff = &puff;
  cellNode->AddComponent<WaitingCue>()._ring = ring;
}

void StageTemplates::BuildScenery(const StageLayout& layout, engine::Node& root) {
  engine::Scene& scene = engine::Runtime::Get().scene();
  engine::Node* floor = scene.CreateNode("Floor", &root);
  floor->SetLocalPosition(layout.floor.position);
  AddRenderer(*floor, engine::meshes::Box(layout.floor.size), layout.floor.color, layout.floor.glossiness);
  // Props gets no transform of its own, so the layout's prop positions count from the stage root,
  // like the floor's.
  engine::Node* props = scene.CreateNode("Props", &root);
  for (const auto& prop : layout.props) AddShape(*props, prop);
}

void StageTemplates::BuildBackground(GameModeType mode, engine::Node& root) {
  const auto layout = StageLayout::Load(mode);
  if (!layout) return;
  engine::Node* backdrop = engine::Runtime::Get().scene().CreateNode("Backdrop", &root);
  backdrop->SetLocalPosition(layout->backgroundPosition);
  auto& renderer = backdrop->AddComponent<engine::SpriteRenderer>();
  // Far below the default order, so that other sprites draw in front of the backdrop.
  renderer.sortingOrder = -100;
  engine::Resources& resources = engine::Resources::Get();
  // Generated (or hand-made) art when there is some; a gradient of the layout's colours otherwise.
  if (!layout->backgroundSprite.empty() && resources.Resolve(layout->backgroundSprite, {".png"}))
    renderer.sprite = resources.Load<engine::Sprite>(layout->backgroundSprite);
  // Read after the load and before the gradient is set: a picture that was found but did not load
  // also counts as none and gets the gradient.
  const bool picture = renderer.sprite != nullptr;
  if (!picture)
    renderer.sprite = Gradient(layout->backgroundTop, layout->backgroundBottom, Format("Background_{0}", mode));
  // A picture covers the designed area whole and keeps its shape (a round sun stays round); a
  // gradient simply stretches over it.
  const glm::vec2 size = renderer.LocalSize();
  // Guards the division below against a sprite without extent, which then keeps its scale.
  if (size.x > 0.0f && size.y > 0.0f) {
    const glm::vec2 scale = layout->backgroundSize / size;
    // The larger factor fills both directions. An 8 by 8 picture on a 20 by 10 area has factors
    // 2.5 and 1.25; taking 2.5 for both gives 20 by 20, which runs over at top and bottom, while a
    // gradient of that size would be scaled to exactly 20 by 10.
    const float cover = std::max(scale.x, scale.y);
    backdrop->SetLocalScale(picture ? glm::vec3(cover, cover, 1.0f) : glm::vec3(scale, 1.0f));
  }
}
