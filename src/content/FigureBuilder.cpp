/*
 * Turns figure data into a tree of nodes under a root. The resource is loaded, then parsed
 * completely, and nodes are created after that, so refused data leaves the root untouched. Parts
 * are built recursively, parent before children, and the root then receives the components that
 * draw and animate the whole figure.
 */
#include "content/FigureBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "content/FigureMeshes.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"

namespace {

void BuildPart(const FigureData::Part& part, engine::Node& parent) {
  engine::Node* node = parent.scene().CreateNode(part.name, &parent);
  node->SetLocalPosition(part.position);
  // The data holds Euler angles in degrees; glm expects radians.
  node->SetLocalRotation(glm::quat(glm::radians(part.rotation)));
  node->SetLocalScale(part.scale);
  // A part without a mesh still keeps its node, which places its children.
  if (auto mesh = FigureMeshes::Shared().For(part)) {
    auto& renderer = node->AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.color = part.color;
    renderer.emission = part.emission;
    renderer.glossiness = part.glossiness;
    if (part.collider) {
      node->SetLayer(FigureBuilder::kColliderLayer);
      // The collider is set from the renderer, so this must follow the mesh assignment.
      node->AddComponent<engine::MeshCollider>().SetFromRenderer(renderer);
    }
  }
  for (const auto& child : part.children) BuildPart(child, *node);
}

}  // namespace

std::string FigureBuilder::ResourcePath(const std::string& side, const std::string& kind) {
  return "Characters/" + side + "/" + kind;
}

bool FigureBuilder::Build(const std::string& resourcePath, engine::Node& root) {
  // The document has to stay alive through the build, because the parsed figure's animation points
  // into it.
  auto doc = engine::Resources::Get().LoadJson(resourcePath);
  if (!doc) return false;  // the resources log the missing file
  return BuildFromData(*doc, root, resourcePath + ".json");
}

bool FigureBuilder::BuildFromData(const nlohmann::json& figure, engine::Node& root, const std::string& what) {
  std::string error;
  auto data = FigureData::Parse(figure, &error, what);
  if (!data) {
    // A figure is asked for at every drop; its problem is worth one line per run.
    if (Reported().insert(what).second) engine::DebugLog("Figure refused: " + error);
    return false;
  }
  Build(*data, root, what);
  return true;
}

void FigureBuilder::Build(const FigureData& figure, engine::Node& root, const std::string& source) {
  // Lives to the end of the function, so it spans the parts and the root's components.
  engine::CreationBatch batch(root.scene());
  for (const auto& part : figure.parts) BuildPart(part, root);
  root.AddComponent<engine::MeshBatch>();  // the parts draw together
  auto& animator = root.AddComponent<engine::Animator>();
  if (figure.animation) animator.Load(*figure.animation, source);
}

std::set<std::string>& FigureBuilder::Reported() {
  // Held as a runtime service, so the set belongs to the current runtime rather than to the
  // process.
  struct Holder : engine::Service {
    std::set<std::string> paths;
  };
  engine::Runtime& rt = engine::Runtime::Get();
  auto* holder = rt.GetService<Holder>();
  if (!holder) holder = &rt.AddService(std::make_unique<Holder>());
  return holder->paths;
}
