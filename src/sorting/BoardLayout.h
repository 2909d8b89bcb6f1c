#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Scripts::Game::Sorting {

// The sorting board as designers write it (resources/Sorting/Board.json): how the camera frames
// the board's plane z = 0, the backdrop of each side, the container (art, collider, slots), the
// creatures, the hand's carry slots, the drop catcher and the timing of the level end.
struct BoardLayout {
  static constexpr const char* kResourceName = "Sorting/Board";

  float cameraDistance = 130.0f;
  float minFieldOfView = 18.0f;
  glm::vec2 boardMargin{6.5f, 17.5f};  // around the container points
  int pointerLayer = 9;
  std::string cuteBackdrop;
  std::string scaryBackdrop;
  glm::vec3 backdropPosition{0.0f, 0.0f, -20.0f};
  glm::vec2 backdropSize{260.0f, 146.0f};
  int capacity = 4;
  glm::vec2 containerSize{11.0f, 31.8f};
  glm::vec2 containerSpacing{16.0f, 38.0f};  // between containers in a row, and between rows
  glm::vec3 colliderSize{13.0f, 33.0f, 4.0f};
  std::string tubeSprite;
  std::string frontSprite;
  std::string glowSprite;
  glm::vec4 cuteTubeColor{1.0f};
  glm::vec4 scaryTubeColor{1.0f};
  std::vector<glm::vec3> slots{{0.0f, -10.6f, 0.5f}, {0.0f, -4.2f, 0.5f}, {0.0f, 2.2f, 0.5f}, {0.0f, 8.6f, 0.5f}};
  float creatureSize = 6.9f;
  // A soft light behind each creature, tinted per side (the scary side's dark creatures stand out
  // from the dark board on it); none when the sprite is empty.
  std::string haloSprite;
  glm::vec4 cuteHaloColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 scaryHaloColor{1.0f};
  int creatureSortingOrder = 2;
  int dragSortingOrder = 6;
  std::vector<glm::vec3> handPoints{{0.0f, -1.5f, 3.0f}, {0.0f, 4.9f, 3.0f}, {0.0f, 11.3f, 3.0f}, {0.0f, 17.7f, 3.0f}};
  glm::vec3 dropHolderSize{600.0f, 320.0f, 1.0f};
  glm::vec3 dropHolderPosition{0.0f, 0.0f, -10.0f};
  float levelEndDelay = 1.0f;
  float songTime = 5.0f;
  float soundDropTime = 1.0f;
  float tibbleJumpForce = 1.0f;

  // The board of the resources; none (and a log line naming the fault) when it is missing or
  // malformed.
  static std::optional<BoardLayout> Load();
  // Reads a board; empty, with "SOURCE: FIELD: expected ..., got ..." in `error`, when a field has
  // a wrong type or a value out of range (a capacity past the container's slots among them).
  static std::optional<BoardLayout> Parse(const nlohmann::json& doc, std::string* error = nullptr,
                                          const std::string& source = "board");
};

}  // namespace Scripts::Game::Sorting
