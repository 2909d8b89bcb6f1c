/*
 * Reads a cube template and refuses it whole at the first fault. ReadVec3 checks that a vector is
 * three numbers, Load checks ranges and turns each direction name into an index, and Axis turns
 * such an index into a unit vector. The name table and the cases of Axis must therefore keep the
 * same order.
 */
#include "content/PuzzleCubeLayout.h"

#include <nlohmann/json.hpp>

#include "content/DataError.h"
#include "content/JsonFile.h"

namespace content {

namespace {

// Far more blocks than a cube a player can clear; the checker's work grows with their square.
constexpr std::size_t kMaxBlocks = 1000;

// The position in this table is the stored direction: "Forward" gives 4, which Axis maps to +z.
constexpr std::array<const char*, 6> kDirections = {"Right", "Left", "Up", "Down", "Forward", "Back"};

PuzzleCubeLayout::Vec3 ReadVec3(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw DataError(where + " is not three numbers");
  return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>()};
}

}  // namespace

// An index outside 0 to 5 gives the zero vector, not an error.
PuzzleCubeLayout::Vec3 PuzzleCubeLayout::Axis(int direction) {
  switch (direction) {
    case 0:
      return {1, 0, 0};
    case 1:
      return {-1, 0, 0};
    case 2:
      return {0, 1, 0};
    case 3:
      return {0, -1, 0};
    case 4:
      return {0, 0, 1};
    case 5:
      return {0, 0, -1};
    default:
      return {0, 0, 0};
  }
}

PuzzleCubeLayout PuzzleCubeLayout::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = ReadJsonFile(file);
  const std::string at = file.string();
  if (!doc.is_object()) throw DataError(at + ": expected an object");
  PuzzleCubeLayout cube;
  try {
    // Without a Name the file name minus folder and extension is used, so cubes/first.json gives
    // "first".
    cube.name = doc.value("Name", file.stem().string());
    // The document is const, where [] on an absent key is undefined, so contains() has to come
    // first. An absent layer keeps the default of 7.
    if (doc.contains("BlockLayer")) {
      const auto& layer = doc["BlockLayer"];
      // A physics layer: a bit of a 32-bit mask.
      if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31)
        throw DataError(at + ": BlockLayer: expected a whole number from 0 to 31, got " + layer.dump());
      cube.blockLayer = layer.get<int>();
    }
    const auto& root = doc.at("CharacterRoot");
    cube.characterRoot = ReadVec3(root.at("Position"), at + ": CharacterRoot.Position");
    cube.characterScale = root.value("Scale", 1.0);
    const auto& blocks = doc.at("Blocks");
    if (!blocks.is_array()) throw DataError(at + ": Blocks is not a list");
    if (blocks.size() > kMaxBlocks)
      throw DataError(at + ": Blocks: expected at most " + std::to_string(kMaxBlocks) + " blocks, got " +
                      std::to_string(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const std::string where = at + ": block " + std::to_string(i + 1);
      const auto& j = blocks[i];
      Block block;
      block.position = ReadVec3(j.at("Position"), where + " Position");
      if (j.contains("Size")) block.size = ReadVec3(j["Size"], where + " Size");
      // One zero or negative edge is enough to refuse the block; an omitted Size leaves the unit
      // cube, which passes.
      if (block.size[0] <= 0 || block.size[1] <= 0 || block.size[2] <= 0)
        throw DataError(where + ": Size must be positive");
      const std::string direction = j.at("Direction").get<std::string>();
      // -1 marks "no match yet"; with the default of 0 an unknown name would pass as Right.
      block.direction = -1;
      for (std::size_t d = 0; d < kDirections.size(); ++d) {
        if (direction == kDirections[d]) block.direction = static_cast<int>(d);
      }
      if (block.direction < 0) throw DataError(where + ": unknown Direction '" + direction + "'");
      cube.blocks.push_back(block);
    }
  } catch (const nlohmann::json::exception& e) {
    // Missing keys and wrong types caught by the JSON library end here, so a block without
    // Direction is reported with the file but not the block's number.
    throw DataError(at + ": " + e.what());
  }
  return cube;
}

}  // namespace content
