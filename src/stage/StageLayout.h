#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/GameModeType.h"

// A stage as designers write it (resources/Stages/<Mode>.json): the row of cells with their
// pedestal, collider and waiting ring, the floor and props, the camera view that frames it and
// the background behind it.
struct StageLayout {
  struct Shape {
    std::string name;
    std::string shape = "box";  // box, sphere, cylinder, cone, torus
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    float glossiness = 0.35f;
  };

  // A camera view: where it stands, what it looks at, its vertical field of view. The framing
  // keeps its direction and field of view and moves it along its line of sight.
  struct View {
    glm::vec3 position{0.0f, 3.4f, 10.5f};
    glm::vec3 target{0.0f, 0.7f, 0.0f};
    float fieldOfView = 38.0f;
  };
  // The cells in rows, for windows no wider than `maxAspect` (width over height): the first
  // row at the back, `rowSpacing` between rows, the middle of the rows at `depth`, seen
  // through a view of its own.
  struct Rows {
    float maxAspect = 1.2f;
    int cellsPerRow = 4;
    float rowSpacing = 2.0f;
    float depth = 0.0f;
    // Every other row one cell shorter, so that no cell stands right behind another.
    bool staggered = false;
    // How high an empty cell takes drops: lower than in the one row, so that the room over a
    // front cell does not catch a drop aimed at the cell behind it (a figure takes drops by its
    // own shape).
    float colliderHeight = 1.0f;
    View camera;
    // The number of cells in row `row`.
    int CellsIn(int row) const { return staggered && row % 2 == 1 ? std::max(1, cellsPerRow - 1) : cellsPerRow; }
  };

  GameModeType mode = GameModeType::Cute;
  int cellLayer = 8;
  int cellCount = 8;
  float cellSpacing = 1.45f;
  float cellsDepth = 0.0f;
  float bodyRadius = 0.6f;
  float bodyHeight = 0.2f;
  float bodyRim = 0.09f;
  glm::vec4 bodyColor{1.0f};
  float bodyGlossiness = 0.4f;
  glm::vec3 colliderSize{1.3f, 2.4f, 1.3f};
  glm::vec3 colliderCenter{0.0f, 1.1f, 0.0f};
  float characterRootHeight = 0.2f;
  // The figures' size on their cells, and the height over a cell that the framing keeps in view.
  float characterScale = 1.0f;
  float figureHeight = 1.5f;
  float ringRadius = 0.74f;
  float ringThickness = 0.045f;
  glm::vec4 ringColor{1.0f};
  glm::vec3 ringEmission{1.0f};
  // The light column over a selected cell (translucent colour, self-lit).
  float highlightRadius = 0.62f;
  float highlightHeight = 2.3f;
  glm::vec4 highlightColor{1.0f, 0.93f, 0.55f, 0.4f};
  glm::vec3 highlightEmission{0.5f, 0.45f, 0.2f};
  // The puff of a character sent back: the colours of its wisps.
  std::vector<glm::vec4> puffColors{glm::vec4(1.0f)};
  Shape floor;
  std::vector<Shape> props;
  glm::vec3 cameraPosition{0.0f, 3.4f, 10.5f};
  glm::vec3 cameraTarget{0.0f, 0.7f, 0.0f};
  float cameraFieldOfView = 38.0f;
  // How narrower and narrower windows show the cells, by `maxAspect` from the widest; one row
  // in every window when empty.
  std::vector<Rows> narrow;
  std::string backgroundSprite;
  glm::vec4 backgroundTop{1.0f};
  glm::vec4 backgroundBottom{1.0f};
  glm::vec3 backgroundPosition{0.0f, 4.0f, -30.0f};
  glm::vec2 backgroundSize{110.0f, 60.0f};

  // The x of cell i: the row is centred on the stage.
  float CellX(int index) const {
    return (static_cast<float>(index) - 0.5f * static_cast<float>(cellCount - 1)) * cellSpacing;
  }
  // The rows a window of this shape shows (the narrowest arrangement it is narrow enough
  // for), or null for the one row.
  const Rows* RowsFor(float aspect) const;
  // Where cell i stands (under the cells' node): in the one row, or in `rows`.
  glm::vec3 CellPosition(int index, const Rows* rows = nullptr) const;
  // The camera view of the arrangement.
  View CameraView(const Rows* rows = nullptr) const;

  // Reads a layout; empty, with "SOURCE: FIELD: expected ..., got ..." in `error`, when a field
  // has a wrong type or a value out of range (at most 32 cells).
  static std::optional<StageLayout> Parse(const nlohmann::json& doc, std::string* error = nullptr,
                                          const std::string& source = "stage");
  // The layout of the mode's stage from resources/Stages; empty when missing or malformed, with
  // one log line and one notice on screen per run.
  static std::optional<StageLayout> Load(GameModeType mode);
};
