/*
 * Turns a stage's JSON into a StageLayout and answers, from the filled layout, where a cell stands
 * and which camera view applies. Load fetches the document and hands it to Parse, which runs the
 * Read helpers one after another over one shared JsonReader. Each helper writes straight into the
 * layout and returns false at the first bad field, which ends the chain; Parse then gives back the
 * reader's message and drops the half-filled layout. RowsFor picks the arrangement for a window
 * shape, and its result, null meaning one row, is what CellPosition and CameraView expect.
 */
#include "stage/StageLayout.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Format.h"
#include "app/NoticeBoard.h"
#include "content/FigureData.h"
#include "platform/core/Log.h"
#include "platform/resources/DataLimits.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"

namespace {

using json = nlohmann::json;
using engine::JsonReader;

// Bounds of what a stage may hold: far beyond any stage, and small enough that a stage of that
// many cells still builds in a moment.
constexpr int kMaxCells = engine::DataLimits::kMaxStageCells;
constexpr float kMaxValue = engine::DataLimits::kMaxCoordinate;

// Builds the field's path for error messages: "narrow[0].camera" and "position" give
// "narrow[0].camera.position", while a top-level field, with an empty `where`, stays bare.
std::string Join(const std::string& where, const std::string& field) {
  return where.empty() ? field : where + "." + field;
}

// Gives null for a missing field and for a parent that is no object, so callers need a single
// is_null test. The null is static because a reference is returned; any other result points into
// the document and lives only as long as it does.
const json& Field(const json& object, const char* field) {
  static const json kNone;
  return object.is_object() && object.contains(field) ? object[field] : kNone;
}

// An object the layout must have; its absence is reported.
bool Required(const json& object, const char* field, const std::string& where, JsonReader& reader) {
  const json& value = Field(object, field);
  if (value.is_object()) return true;
  return reader.Fail(Join(where, field), "an object", value);
}

// A missing field and an explicit null count the same: unless `required`, `out` keeps the value it
// came with, which is how the defaults of StageLayout survive.
bool Vec3(const json& object, const char* field, const std::string& where, glm::vec3& out, JsonReader& reader,
          bool required = false) {
  const json& v = Field(object, field);
  if (v.is_null() && !required) return true;
  return reader.Vec3Value(v, Join(where, field), out, -kMaxValue, kMaxValue);
}

bool Color(const json& object, const char* field, const std::string& where, glm::vec4& out, JsonReader& reader,
           bool required = false) {
  const json& v = Field(object, field);
  if (v.is_null() && !required) return true;
  // `out` is written only after the colour has parsed, so a bad one leaves the earlier value in
  // place.
  const auto color = FigureData::ParseColor(v);
  if (!color) return reader.Fail(Join(where, field), "\"#rrggbb\" or [r, g, b(, a)] in 0..1", v);
  out = *color;
  return true;
}

bool Number(const json& object, const char* field, const std::string& where, float& out, JsonReader& reader,
            float min = -kMaxValue, float max = kMaxValue) {
  return reader.Float(object, field, out, min, max, where);
}

// The shape comes in with its defaults already set, and the caller may preset its name. A missing
// shape arrives here as null and fails the object test, so the floor cannot be left out.
bool ReadShape(const json& j, const std::string& where, StageLayout::Shape& s, JsonReader& reader) {
  if (!j.is_object()) return reader.Fail(where, "an object", j);
  return reader.String(j, "name", s.name, where) && reader.String(j, "shape", s.shape, where) &&
         Vec3(j, "size", where, s.size, reader) && Number(j, "radius", where, s.radius, reader, 0.0f) &&
         Number(j, "height", where, s.height, reader, 0.0f) && Vec3(j, "position", where, s.position, reader) &&
         Vec3(j, "rotation", where, s.rotation, reader) && Color(j, "color", where, s.color, reader) &&
         Vec3(j, "emission", where, s.emission, reader) &&
         Number(j, "glossiness", where, s.glossiness, reader, 0.0f, 1.0f);
}

// The light column over a selected cell; optional, each field too.
bool ReadHighlight(const json& doc, StageLayout& l, JsonReader& reader) {
  // Without the key the default column stays. A key that is present but null passes this test and
  // is then reported by Required, unlike a null vector or colour field, which is skipped.
  if (!doc.contains("highlight")) return true;
  if (!Required(doc, "highlight", "", reader)) return false;
  const json& light = doc["highlight"];
  return Number(light, "radius", "highlight", l.highlightRadius, reader, 0.0f) &&
         Number(light, "height", "highlight", l.highlightHeight, reader, 0.0f) &&
         Color(light, "color", "highlight", l.highlightColor, reader) &&
         Vec3(light, "emission", "highlight", l.highlightEmission, reader);
}

// The wisps of a character sent back: a list of colours; optional.
bool ReadPuff(const json& doc, StageLayout& l, JsonReader& reader) {
  if (!doc.contains("puff")) return true;
  if (!Required(doc, "puff", "", reader)) return false;
  const json& colors = Field(doc["puff"], "colors");
  // A missing "colors" reaches this test as null and is reported as well, so a puff that is given
  // at all has at least one colour.
  if (!colors.is_array() || colors.empty() || colors.size() > 16)
    return reader.Fail("puff.colors", "a list of 1 to 16 colours", colors);
  // Replaces the default single white entry, so a list of three colours gives exactly three wisps'
  // colours, not four.
  l.puffColors.assign(colors.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < colors.size(); ++i) {
    const auto color = FigureData::ParseColor(colors[i]);
    if (!color)
      return reader.Fail("puff.colors[" + std::to_string(i) + "]", "\"#rrggbb\" or [r, g, b(, a)] in 0..1", colors[i]);
    l.puffColors[i] = *color;
  }
  return true;
}

// Position and target must both be given, since the framing takes its viewing direction from the
// two together. The field of view stays under 180 degrees because the framing uses the tangent of
// its half, which has no finite value at 90.
bool ReadView(const json& camera, const std::string& where, StageLayout::View& view, JsonReader& reader) {
  return Vec3(camera, "position", where, view.position, reader, true) &&
         Vec3(camera, "target", where, view.target, reader, true) &&
         Number(camera, "fieldOfView", where, view.fieldOfView, reader, 1.0f, 179.0f);
}

// The arrangements of narrow windows; optional.
bool ReadRows(const json& doc, StageLayout& l, JsonReader& reader) {
  if (!doc.contains("narrow")) return true;
  const json& list = doc["narrow"];
  if (!list.is_array() || list.size() > 8) return reader.Fail("narrow", "a list of at most 8 arrangements", list);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "narrow[" + std::to_string(i) + "]";
    const json& narrow = list[i];
    if (!narrow.is_object()) return reader.Fail(where, "an object", narrow);
    // A fresh object for each entry, so a field left out falls back to the default and not to the
    // previous arrangement's value.
    StageLayout::Rows rows;
    if (!Number(narrow, "maxAspect", where, rows.maxAspect, reader, 0.0f) ||
        !reader.Int(narrow, "cellsPerRow", rows.cellsPerRow, 1, kMaxCells, where) ||
        !Number(narrow, "rowSpacing", where, rows.rowSpacing, reader, 0.0f) ||
        !Number(narrow, "depth", where, rows.depth, reader) ||
        !reader.Bool(narrow, "staggered", rows.staggered, where) ||
        !Number(narrow, "colliderHeight", where, rows.colliderHeight, reader, 0.0f) ||
        !Required(narrow, "camera", where, reader) ||
        !ReadView(narrow["camera"], where + ".camera", rows.camera, reader))
      return false;
    l.narrow.push_back(rows);
  }
  // RowsFor takes the first match and so depends on this ascending order. Of two entries with the
  // same maxAspect, the stable sort keeps the one written first in front, and that one is chosen.
  std::stable_sort(l.narrow.begin(), l.narrow.end(),
                   [](const StageLayout::Rows& a, const StageLayout::Rows& b) { return a.maxAspect < b.maxAspect; });
  return true;
}

bool ReadCells(const json& doc, StageLayout& l, JsonReader& reader) {
  // Checked by hand because the layout has a default count, which must not stand in for a missing
  // one. The empty json() is the null shown as the value found.
  if (!doc.contains("cells"))
    return reader.Fail("cells", "a whole number from 1 to " + std::to_string(kMaxCells), json());
  if (!reader.Int(doc, "cellLayer", l.cellLayer, 0, 31) || !reader.Int(doc, "cells", l.cellCount, 1, kMaxCells) ||
      !Number(doc, "cellSpacing", "", l.cellSpacing, reader) || !Number(doc, "cellsDepth", "", l.cellsDepth, reader) ||
      !Number(doc, "characterRootHeight", "", l.characterRootHeight, reader) ||
      !Number(doc, "characterScale", "", l.characterScale, reader, 0.01f, 100.0f) ||
      !Number(doc, "figureHeight", "", l.figureHeight, reader, 0.0f))
    return false;
  // These checks must come before the lookups below: operator[] on a const json object has
  // undefined behaviour when the key is absent.
  if (!Required(doc, "cellBody", "", reader) || !Required(doc, "cellCollider", "", reader) ||
      !Required(doc, "ring", "", reader))
    return false;
  const json& body = doc["cellBody"];
  const json& collider = doc["cellCollider"];
  const json& ring = doc["ring"];
  return Number(body, "radius", "cellBody", l.bodyRadius, reader, 0.0f) &&
         Number(body, "height", "cellBody", l.bodyHeight, reader, 0.0f) &&
         Number(body, "rim", "cellBody", l.bodyRim, reader, 0.0f) &&
         Color(body, "color", "cellBody", l.bodyColor, reader, true) &&
         Number(body, "glossiness", "cellBody", l.bodyGlossiness, reader, 0.0f, 1.0f) &&
         Vec3(collider, "size", "cellCollider", l.colliderSize, reader, true) &&
         Vec3(collider, "center", "cellCollider", l.colliderCenter, reader, true) &&
         Number(ring, "radius", "ring", l.ringRadius, reader, 0.0f) &&
         Number(ring, "thickness", "ring", l.ringThickness, reader, 0.0f) &&
         Color(ring, "color", "ring", l.ringColor, reader, true) &&
         Vec3(ring, "emission", "ring", l.ringEmission, reader, true) && ReadHighlight(doc, l, reader) &&
         ReadPuff(doc, l, reader);
}

bool ReadBackground(const json& doc, StageLayout& l, JsonReader& reader) {
  if (!Required(doc, "background", "", reader)) return false;
  const json& background = doc["background"];
  if (!reader.String(background, "sprite", l.backgroundSprite, "background") ||
      !Color(background, "top", "background", l.backgroundTop, reader, true) ||
      !Color(background, "bottom", "background", l.backgroundBottom, reader, true) ||
      !Vec3(background, "position", "background", l.backgroundPosition, reader))
    return false;
  const json& size = Field(background, "size");
  // Without a size the default of the layout stays; a size that is given must have both numbers.
  if (size.is_null()) return true;
  if (!size.is_array() || size.size() != 2) return reader.Fail("background.size", "[width, height]", size);
  return reader.FloatValue(size[0], "background.size[0]", l.backgroundSize.x, 0.0f, kMaxValue) &&
         reader.FloatValue(size[1], "background.size[1]", l.backgroundSize.y, 0.0f, kMaxValue);
}

bool ReadScenery(const json& doc, StageLayout& l, JsonReader& reader) {
  if (!ReadShape(Field(doc, "floor"), "floor", l.floor, reader)) return false;
  // Set after reading, so a name written in the file for the floor is overridden. Props get theirs
  // before reading, so that there the file's name wins.
  l.floor.name = "Floor";
  // The two branches have different value categories, so the result is a temporary copy of the
  // list, kept alive by the reference until the function ends.
  const json& props = doc.contains("props") ? doc["props"] : json::array();
  if (!props.is_array()) return reader.Fail("props", "a list", props);
  for (size_t i = 0; i < props.size(); ++i) {
    StageLayout::Shape prop;
    prop.name = "Prop";
    if (!ReadShape(props[i], "props[" + std::to_string(i) + "]", prop, reader)) return false;
    l.props.push_back(std::move(prop));
  }
  if (!Required(doc, "camera", "", reader)) return false;
  // The layout keeps the one-row view as three separate fields, so it is read into a View first
  // and taken apart; CameraView puts it together again.
  StageLayout::View view;
  if (!ReadView(doc["camera"], "camera", view, reader)) return false;
  l.cameraPosition = view.position;
  l.cameraTarget = view.target;
  l.cameraFieldOfView = view.fieldOfView;
  return ReadRows(doc, l, reader) && ReadBackground(doc, l, reader);
}

}  // namespace

const StageLayout::Rows* StageLayout::RowsFor(float aspect) const {
  for (const Rows& rows : narrow)
    if (aspect <= rows.maxAspect) return &rows;
  return nullptr;
}

// Example with 8 cells, 4 per row, staggered: the rows hold 4, 3 and 1. Cell 5 is in row 1, which
// starts at cell 4, so its column is 1 - 1 = 0 and its depth 1 - 1 = 0: the exact middle. Cell 7
// stands alone in row 2, centred, one rowSpacing in front of the middle.
glm::vec3 StageLayout::CellPosition(int index, const Rows* rows) const {
  if (!rows) return {CellX(index), 0.0f, 0.0f};
  // The row of the cell, its place in it, and how many rows there are.
  int row = 0, first = 0, count = 0;
  // `start` must advance by the size of the current row before `count` moves on, as staggered rows
  // differ in size. The loop does not stop at the cell's row, because the total number of rows is
  // needed below.
  for (int start = 0; start < cellCount; start += rows->CellsIn(count), ++count)
    if (index >= start && index < start + rows->CellsIn(count)) row = count, first = start;
  // The last row may be only partly filled; it is centred by the cells it really has.
  const int inThisRow = std::min(rows->CellsIn(row), cellCount - first);
  const float column = static_cast<float>(index - first) - 0.5f * static_cast<float>(inThisRow - 1);
  // Row 0 gets the most negative offset and so stands farthest back; two rows lie half a
  // rowSpacing either side of rows->depth.
  const float depth = static_cast<float>(row) - 0.5f * static_cast<float>(count - 1);
  return {column * cellSpacing, 0.0f, rows->depth + depth * rows->rowSpacing};
}

StageLayout::View StageLayout::CameraView(const Rows* rows) const {
  if (rows) return rows->camera;
  return {cameraPosition, cameraTarget, cameraFieldOfView};
}

// Once `ok` is false the later steps are skipped, so the message is about the first problem met.
// `error` may be null and is written only on failure.
std::optional<StageLayout> StageLayout::Parse(const json& doc, std::string* error, const std::string& source) {
  JsonReader reader(source);
  StageLayout layout;
  std::string mode;
  bool ok = doc.is_object() || reader.Fail("stage", "an object", doc);
  ok = ok && reader.String(doc, "mode", mode);
  if (ok) {
    const auto parsed = ParseGameModeType(mode);
    if (parsed) layout.mode = *parsed;
    // The message shows the raw value from the document, not the string read from it.
    ok = parsed.has_value() || reader.Fail("mode", "a mode's member name (Cute, Scary, ...)", Field(doc, "mode"));
  }
  ok = ok && ReadCells(doc, layout, reader) && ReadScenery(doc, layout, reader);
  if (!ok) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return layout;
}

// StageFraming calls this again on every frame while it has no layout, so a failing stage comes
// through here repeatedly; the path serves as the notice's key.
std::optional<StageLayout> StageLayout::Load(GameModeType mode) {
  const std::string path = Format("Stages/{0}", mode);
  const auto doc = engine::Resources::Get().LoadJson(path);
  std::string error;
  std::optional<StageLayout> layout;
  if (doc) layout = Parse(*doc, &error, path + ".json");
  if (!layout) {
    // Said once per run, on screen too: a stage without cells would otherwise just look empty.
    const bool first = NoticeBoard::Post(path, Format("The {0} stage could not be loaded; see the log for why.", mode));
    // `error` is empty when no document was loaded, so this line is written only for one that was
    // read and rejected.
    if (first && !error.empty()) engine::DebugLog("The stage layout is malformed: " + error);
  }
  return layout;
}
