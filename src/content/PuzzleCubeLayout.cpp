/*
 * Reads a puzzle cube template and maps direction numbers to axes. Load parses the file and hands
 * the document to ReadCube, which fills the cube field by field and calls ReadBlock for each
 * block. The helpers return false at the first failure, leaving the reason in the shared
 * JsonReader, and Load turns that into a DataError. A half-filled cube is therefore never
 * returned.
 */
#include "content/PuzzleCubeLayout.h"

#include <nlohmann/json.hpp>

#include "content/DataError.h"
#include "content/JsonFile.h"
#include "platform/resources/DataLimits.h"
#include "platform/resources/JsonReader.h"

namespace content {

namespace {

using engine::DataLimits;
using json = nlohmann::json;

// A name's index is the number stored in Block::direction and switched on in Axis, so the three
// must change together.
constexpr std::array<const char*, 6> kDirections = {"Right", "Left", "Up", "Down", "Forward", "Back"};

// Gives a shared null for a missing field or a non-object, since operator[] on a const object
// needs the key to exist. The static keeps the returned reference valid.
const json& Field(const json& object, const char* field) {
  static const json kNone;
  return object.is_object() && object.contains(field) ? object[field] : kNone;
}

bool ReadVec3(const json& value, const std::string& field, PuzzleCubeLayout::Vec3& out, engine::JsonReader& reader,
              float min = -DataLimits::kMaxCoordinate) {
  glm::vec3 v(0.0f);
  if (!reader.Vec3Value(value, field, v, min, DataLimits::kMaxCoordinate)) return false;
  out = {v.x, v.y, v.z};
  return true;
}

bool ReadBlock(const json& j, const std::string& where, PuzzleCubeLayout::Block& block, engine::JsonReader& reader) {
  if (!j.is_object()) return reader.Fail(where, "an object", j);
  if (!ReadVec3(Field(j, "Position"), where + ".Position", block.position, reader)) return false;
  if (j.contains("Size")) {
    if (!ReadVec3(j["Size"], where + ".Size", block.size, reader, 0.0f)) return false;
    // The edges must be above 0, not just at least 0: [1, 0, 1] is turned down.
    if (block.size[0] <= 0 || block.size[1] <= 0 || block.size[2] <= 0)
      return reader.Fail(where + ".Size", "three sizes > 0", j["Size"]);
  }
  std::string direction;
  if (!reader.String(j, "Direction", direction, where)) return false;
  // Clears the default 0, which would otherwise make an unknown name pass as Right.
  block.direction = -1;
  for (std::size_t d = 0; d < kDirections.size(); ++d) {
    if (direction == kDirections[d]) block.direction = static_cast<int>(d);
  }
  if (block.direction < 0)
    return reader.Fail(where + ".Direction", "Right, Left, Up, Down, Forward or Back", Field(j, "Direction"));
  return true;
}

bool ReadCube(const json& doc, const std::string& stem, PuzzleCubeLayout& cube, engine::JsonReader& reader) {
  if (!doc.is_object()) return reader.Fail("cube", "an object", doc);
  cube.name = stem;
  if (!reader.String(doc, "Name", cube.name)) return false;
  const json& layer = Field(doc, "BlockLayer");
  // An absent or null layer keeps the default 7.
  if (!layer.is_null()) {
    // A physics layer: a bit of a 32-bit mask.
    if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31)
      return reader.Fail("BlockLayer", "a whole number from 0 to 31", layer);
    cube.blockLayer = layer.get<int>();
  }
  const json& root = Field(doc, "CharacterRoot");
  if (!root.is_object()) return reader.Fail("CharacterRoot", "an object", root);
  if (!ReadVec3(Field(root, "Position"), "CharacterRoot.Position", cube.characterRoot, reader)) return false;
  float scale = 1.0f;
  if (!reader.Float(root, "Scale", scale, 0.0f, DataLimits::kMaxCoordinate, "CharacterRoot")) return false;
  // The negated form also turns NaN down, since NaN > 0 is false.
  if (!(scale > 0.0f)) return reader.Fail("CharacterRoot.Scale", "a number > 0", root["Scale"]);
  cube.characterScale = scale;
  const json& blocks = Field(doc, "Blocks");
  if (!blocks.is_array()) return reader.Fail("Blocks", "a list", blocks);
  // Counted before the loop, so an oversized list is turned down without reading a block.
  if (blocks.size() > DataLimits::kMaxCubeBlocks)
    return reader.Fail("Blocks", "expected at most " + std::to_string(DataLimits::kMaxCubeBlocks) + " blocks, got " +
                                     std::to_string(blocks.size()));
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    PuzzleCubeLayout::Block block;
    if (!ReadBlock(blocks[i], "Blocks[" + std::to_string(i) + "]", block, reader)) return false;
    cube.blocks.push_back(block);
  }
  return true;
}

}  // namespace

// An even direction and the odd one after it are opposites: 2 gives +y, 3 gives -y. A number
// outside 0 to 5 gives the zero vector.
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
  const json doc = ReadJsonFile(file);
  engine::JsonReader reader(file.string());
  PuzzleCubeLayout cube;
  if (!ReadCube(doc, file.stem().string(), cube, reader)) throw DataError(reader.error());
  return cube;
}

}  // namespace content
