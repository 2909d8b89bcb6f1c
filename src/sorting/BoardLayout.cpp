/*
 * Turns the board's JSON document into a BoardLayout, or into one error text. Load fetches the
 * document and hands it to Parse, which runs the section readers one after another on the same
 * BoardLayout and JsonReader. The readers are chained so that the first failure stops the rest,
 * and a partly filled board is never returned. Their order matters: ReadContainer settles the
 * capacity that ReadCreatures then holds the hand's points against.
 */
#include "sorting/BoardLayout.h"

#include <nlohmann/json.hpp>

#include "content/FigureData.h"
#include "platform/core/Log.h"
#include "platform/resources/DataLimits.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"

namespace Scripts::Game::Sorting {

namespace {

using engine::DataLimits;
using engine::JsonReader;
using json = nlohmann::json;

constexpr float kMax = DataLimits::kMaxCoordinate;

// Gives a shared null value when the field is absent or the parent is not an object, so callers
// can test the type without looking first. The contains check is needed because operator[] on a
// const json must not be given a missing key. The result refers into the document and lives no
// longer than it.
const json& Field(const json& object, const char* field) {
  static const json kNone;
  return object.is_object() && object.contains(field) ? object[field] : kNone;
}

std::string Join(const std::string& where, const char* field) { return where.empty() ? field : where + "." + field; }

// An object the board must have.
const json* Section(const json& doc, const char* field, JsonReader& reader) {
  // An absent section arrives here as null, so it fails just like one of the wrong type.
  const json& value = Field(doc, field);
  if (value.is_object()) return &value;
  reader.Fail(field, "an object", value);
  return nullptr;
}

bool Vec3(const json& object, const char* field, const std::string& where, glm::vec3& out, JsonReader& reader) {
  return reader.Vec3Value(Field(object, field), Join(where, field), out, -kMax, kMax);
}

// Sizes are positive: [width, height] with `optional` leaving `out` alone when the field is absent.
bool Size2(const json& object, const char* field, const std::string& where, glm::vec2& out, JsonReader& reader,
           bool optional = false) {
  const json& v = Field(object, field);
  // An explicit null in the document counts as absent too, and the default in `out` stays.
  if (optional && v.is_null()) return true;
  if (!v.is_array() || v.size() != 2) return reader.Fail(Join(where, field), "[width, height]", v);
  glm::vec2 read;
  for (int i = 0; i < 2; ++i) {
    if (!reader.FloatValue(v[static_cast<size_t>(i)], Join(where, field) + "[" + std::to_string(i) + "]", read[i], 0.0f,
                           kMax))
      return false;
  }
  // Written only once both numbers are read, so a bad height cannot leave a new width beside the
  // old one.
  out = read;
  return true;
}

bool Color(const json& object, const char* field, const std::string& where, glm::vec4& out, JsonReader& reader) {
  const auto color = FigureData::ParseColor(Field(object, field));
  if (!color) return reader.Fail(Join(where, field), "\"#rrggbb\" or [r, g, b(, a)] in 0..1", Field(object, field));
  out = *color;
  return true;
}

bool Points(const json& object, const char* field, const std::string& where, std::vector<glm::vec3>& out,
            JsonReader& reader) {
  const json& list = Field(object, field);
  const std::string name = Join(where, field);
  // The length is checked before anything is allocated for it, and the limit also lets later code
  // hold the number of points in an int.
  if (!list.is_array() || list.empty() || list.size() > static_cast<size_t>(DataLimits::kMaxContainerCapacity))
    return reader.Fail(name, "a list of 1 to " + std::to_string(DataLimits::kMaxContainerCapacity) + " points", list);
  std::vector<glm::vec3> points(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (!reader.Vec3Value(list[i], name + "[" + std::to_string(i) + "]", points[i], -kMax, kMax)) return false;
  }
  // The points are gathered aside and replace the default list whole; a bad point leaves `out` as
  // it was.
  out = std::move(points);
  return true;
}

bool ReadCamera(const json& doc, BoardLayout& b, JsonReader& reader) {
  const json* camera = Section(doc, "camera", reader);
  // The test of `camera` comes first because the later reads dereference it. The margin may be
  // left out, which keeps the 6.5 by 17.5 of BoardLayout. The pointer layer is read from the top
  // level of the document, not from the camera section.
  return camera && reader.Float(*camera, "distance", b.cameraDistance, 1.0f, kMax, "camera") &&
         reader.Float(*camera, "minFieldOfView", b.minFieldOfView, 1.0f, 179.0f, "camera") &&
         Size2(*camera, "margin", "camera", b.boardMargin, reader, true) &&
         reader.Int(doc, "pointerLayer", b.pointerLayer, 0, 31);
}

bool ReadBackdrop(const json& doc, BoardLayout& b, JsonReader& reader) {
  const json* backdrop = Section(doc, "backdrop", reader);
  return backdrop && reader.String(*backdrop, "Cute", b.cuteBackdrop, "backdrop") &&
         reader.String(*backdrop, "Scary", b.scaryBackdrop, "backdrop") &&
         Vec3(*backdrop, "position", "backdrop", b.backdropPosition, reader) &&
         Size2(*backdrop, "size", "backdrop", b.backdropSize, reader);
}

// The capacity is checked against the slots the container draws, and read only once it is known
// to be a whole number in range (a double past an int cannot be converted).
bool ReadContainer(const json& doc, BoardLayout& b, JsonReader& reader) {
  const json* c = Section(doc, "container", reader);
  if (!c || !Size2(*c, "size", "container", b.containerSize, reader) ||
      !Size2(*c, "spacing", "container", b.containerSpacing, reader, true) ||
      !Vec3(*c, "collider", "container", b.colliderSize, reader) ||
      !reader.String(*c, "tube", b.tubeSprite, "container") ||
      !reader.String(*c, "front", b.frontSprite, "container") ||
      !reader.String(*c, "glow", b.glowSprite, "container") ||
      !Color(*c, "cuteColor", "container", b.cuteTubeColor, reader) ||
      !Color(*c, "scaryColor", "container", b.scaryTubeColor, reader) ||
      !Points(*c, "slots", "container", b.slots, reader))
    return false;
  // The slots must be read before this point, since their number is the upper limit of the
  // capacity: four slots allow 1 to 4.
  const int drawn = static_cast<int>(b.slots.size());
  if (!reader.Int(*c, "capacity", b.capacity, 1, drawn, "container")) return false;
  // Tests the value the board now holds, wherever it came from. The field starts at 4, so if that
  // default still stood beside three slots, it would be refused here.
  if (b.capacity > drawn)
    return reader.Fail("container.capacity", "a whole number from 1 to " + std::to_string(drawn) + " (the slots)",
                       b.capacity);
  return true;
}

bool ReadCreatures(const json& doc, BoardLayout& b, JsonReader& reader) {
  const json* creature = Section(doc, "creature", reader);
  // The hand is looked up only when the creature section exists, so the first missing section is
  // the one reported and a single null test covers both.
  const json* hand = creature ? Section(doc, "hand", reader) : nullptr;
  if (!hand || !reader.Float(*creature, "size", b.creatureSize, 0.0f, kMax, "creature") ||
      !reader.String(*creature, "halo", b.haloSprite, "creature") ||
      !Color(*creature, "cuteHalo", "creature", b.cuteHaloColor, reader) ||
      !Color(*creature, "scaryHalo", "creature", b.scaryHaloColor, reader) ||
      !reader.Int(*creature, "sortingOrder", b.creatureSortingOrder, -32768, 32767, "creature") ||
      !reader.Int(*creature, "dragSortingOrder", b.dragSortingOrder, -32768, 32767, "creature") ||
      !Points(*hand, "points", "hand", b.handPoints, reader))
    return false;
  // Spare points are accepted, too few are not: for a capacity of 4, five points pass and three
  // fail. A full container's run must find a slot for each creature in the hand.
  if (static_cast<int>(b.handPoints.size()) < b.capacity)
    return reader.Fail("hand.points", "a point per creature a container holds (" + std::to_string(b.capacity) + ")",
                       Field(*hand, "points"));
  return true;
}

bool ReadEnd(const json& doc, BoardLayout& b, JsonReader& reader) {
  const json* drop = Section(doc, "dropHolder", reader);
  // `end` is set only if `drop` was found, so testing `end` below also guards the reads through
  // `drop`.
  const json* end = drop ? Section(doc, "levelEnd", reader) : nullptr;
  // Limits the three times of the level end; the jump force is not a time and takes the general
  // limit.
  constexpr float kMaxSeconds = 60.0f;
  return end && Vec3(*drop, "size", "dropHolder", b.dropHolderSize, reader) &&
         Vec3(*drop, "position", "dropHolder", b.dropHolderPosition, reader) &&
         reader.Float(*end, "levelEndDelay", b.levelEndDelay, 0.0f, kMaxSeconds, "levelEnd") &&
         reader.Float(*end, "songTime", b.songTime, 0.0f, kMaxSeconds, "levelEnd") &&
         reader.Float(*end, "soundDropTime", b.soundDropTime, 0.0f, kMaxSeconds, "levelEnd") &&
         reader.Float(*end, "tibbleJumpForce", b.tibbleJumpForce, 0.0f, kMax, "levelEnd");
}

}  // namespace

std::optional<BoardLayout> BoardLayout::Parse(const nlohmann::json& doc, std::string* error,
                                              const std::string& source) {
  JsonReader reader(source);
  BoardLayout b;
  // Evaluated strictly left to right: a document that is not an object fails first, under the name
  // "board", before a section is looked up in it.
  const bool ok = (doc.is_object() || reader.Fail("board", "an object", doc)) && ReadCamera(doc, b, reader) &&
                  ReadBackdrop(doc, b, reader) && ReadContainer(doc, b, reader) && ReadCreatures(doc, b, reader) &&
                  ReadEnd(doc, b, reader);
  if (ok) return b;
  // The caller may pass no string, and on success the string is left untouched.
  if (error) *error = reader.error();
  return std::nullopt;
}

std::optional<BoardLayout> BoardLayout::Load() {
  const auto doc = engine::Resources::Get().LoadJson(kResourceName);
  if (!doc) return std::nullopt;
  std::string error;
  // The source puts the file's name, Sorting/Board.json, into the message, so the logged line
  // tells a designer where to look.
  auto board = Parse(*doc, &error, std::string(kResourceName) + ".json");
  if (!board) engine::DebugLog("The sorting board is malformed: " + error);
  return board;
}

}  // namespace Scripts::Game::Sorting
