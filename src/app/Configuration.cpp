/*
 * Reads the character catalogue from JSON and answers lookups of rows, names and cell colours.
 * Data asks the resources cache, whose loader parses the file and hands it to FromJson, and the
 * readers below check it field by field. The first bad field records an error and returns false up
 * the chain, so the result is a complete catalogue or null.
 */
#include "app/Configuration.h"

#include <nlohmann/json.hpp>

#include "app/PlayMode.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/DataFile.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"

// Weak, so it never keeps the catalogue alive: once the last owner lets go, the next Data call
// loads again.
std::weak_ptr<Configuration> Configuration::_data;

namespace {

using json = nlohmann::json;

// Stands in a null value for a missing field or a non-object, so callers report it like any wrong
// type. The null is static because a reference to it is returned.
const json& Field(const json& object, const char* field) {
  static const json kNone;
  return object.is_object() && object.contains(field) ? object[field] : kNone;
}

bool ReadColor(const json& j, const std::string& field, glm::vec4& out, engine::JsonReader& reader) {
  if (!j.is_array() || j.size() != 4) return reader.Fail(field, "a colour of four numbers from 0 to 1", j);
  glm::vec4 color;
  for (int c = 0; c < 4; ++c) {
    if (!reader.FloatValue(j[static_cast<size_t>(c)], field + "[" + std::to_string(c) + "]", color[c], 0.0f, 1.0f))
      return false;
  }
  // Written only now, so a bad third number leaves the caller's colour as it was.
  out = color;
  return true;
}

template <class Enum>
bool ReadMember(const json& row, const char* field, const std::string& where,
                std::optional<Enum> (*parse)(std::string_view), Enum& out, const char* what,
                engine::JsonReader& reader) {
  const json& value = Field(row, field);
  // A missing field, a non-string and an unknown name all become nullopt and fail the same way.
  const auto parsed = value.is_string() ? parse(value.get<std::string>()) : std::nullopt;
  if (!parsed) return reader.Fail(where + "." + field, what, value);
  out = *parsed;
  return true;
}

bool ReadRow(const json& j, const std::string& where, Configuration::CharacterDataPreset& row,
             engine::JsonReader& reader) {
  if (!j.is_object()) return reader.Fail(where, "an object", j);
  if (!reader.String(j, "Name", row.Name, where) ||
      !ReadMember(j, "Type", where, &ParseCharacterType, row.Type, "a kind's member name (Orange, Record3, ...)",
                  reader) ||
      !ReadMember(j, "Mode", where, &ParseGameModeType, row.Mode, "a mode's member name (Cute, Scary, ...)", reader) ||
      !reader.String(j, "Icon", row.IconPath, where) || !reader.String(j, "Sound", row.SoundPath, where) ||
      !reader.Bool(j, "LockedOnStart", row.LockedOnStart, where))
    return false;
  // The name players read; the kind's member name when the row gives none.
  row.DisplayName = MemberName(row.Type);
  // An absent name keeps the fallback, but one that is present and unreadable rejects the row, and
  // with it the whole catalogue.
  if (j.contains("DisplayName") && !reader.String(j, "DisplayName", row.DisplayName, where)) return false;
  return !j.contains("Color") || ReadColor(j["Color"], where + ".Color", row.Color, reader);
}

bool ReadOptionalColor(const json& doc, const char* field, std::optional<glm::vec4>& out, engine::JsonReader& reader) {
  // Absent counts as success and leaves out empty, which GetCellColor later takes as the cue for
  // the shared colour.
  if (!doc.contains(field)) return true;
  glm::vec4 color;
  if (!ReadColor(doc[field], field, color, reader)) return false;
  out = color;
  return true;
}

// Holds the values while they are read; FromJson transfers them to a Configuration only after the
// whole document has passed.
struct Catalogue {
  std::vector<Configuration::CharacterDataPreset> rows;
  glm::vec4 cellDefault{1.0f};
  glm::vec4 cellSelected{1.0f};
  std::optional<glm::vec4> cellDefaultScary;
  std::optional<glm::vec4> cellSelectedScary;
};

bool ReadCatalogue(const json& doc, Catalogue& config, engine::JsonReader& reader) {
  if (!doc.is_object()) return reader.Fail("catalogue", "an object", doc);
  const json& rows = Field(doc, "_characters");
  if (!rows.is_array()) return reader.Fail("_characters", "a list of rows", rows);
  for (size_t i = 0; i < rows.size(); ++i) {
    Configuration::CharacterDataPreset row;
    // The index goes into the error path: a bad Type in the third row is reported at
    // _characters[2].Type.
    if (!ReadRow(rows[i], "_characters[" + std::to_string(i) + "]", row, reader)) return false;
    config.rows.push_back(std::move(row));
  }
  // The two shared colours are required, since Field turns a missing one into null, which
  // ReadColor refuses; the scary pair may be left out.
  return ReadColor(Field(doc, "_cellDefaultColor"), "_cellDefaultColor", config.cellDefault, reader) &&
         ReadColor(Field(doc, "_cellSelectedColor"), "_cellSelectedColor", config.cellSelected, reader) &&
         ReadOptionalColor(doc, "_cellDefaultColorScary", config.cellDefaultScary, reader) &&
         ReadOptionalColor(doc, "_cellSelectedColorScary", config.cellSelectedScary, reader);
}

}  // namespace

std::shared_ptr<engine::Sprite> Configuration::CharacterDataPreset::Icon() const {
  if (IconPath.empty()) return nullptr;
  return engine::Resources::Get().Load<engine::Sprite>(IconPath);
}

std::shared_ptr<engine::SoundClip> Configuration::CharacterDataPreset::Sound() const {
  if (SoundPath.empty()) return nullptr;
  return engine::Resources::Get().Load<engine::SoundClip>(SoundPath);
}

std::string Configuration::PlayerName(GameModeType mode, CharacterType type) {
  // Held in a local so that the row pointer, which points into the catalogue, stays valid until
  // the name is copied.
  const std::shared_ptr<Configuration> catalogue = Data();
  const CharacterDataPreset* row = catalogue ? catalogue->GetCharacterInfo(mode, type) : nullptr;
  return row && !row->DisplayName.empty() ? row->DisplayName : MemberName(type);
}

glm::vec4 Configuration::GetCellColor(bool isSelected, GameModeType side) const {
  if (side == GameModeType::Scary) {
    // Each colour falls back by itself: with only _cellDefaultColorScary given, a selected cell on
    // the scary stage still gets the shared selected colour.
    const auto& own = isSelected ? _cellSelectedColorScary : _cellDefaultColorScary;
    if (own) return *own;
  }
  return GetCellColor(isSelected);
}

std::shared_ptr<Configuration> Configuration::FromJson(const nlohmann::json& doc, const std::string& source) {
  engine::JsonReader reader(source);
  Catalogue read;
  if (ReadCatalogue(doc, read, reader)) {
    auto config = std::make_shared<Configuration>();
    config->_characters = std::move(read.rows);
    config->_cellDefaultColor = read.cellDefault;
    config->_cellSelectedColor = read.cellSelected;
    config->_cellDefaultColorScary = read.cellDefaultScary;
    config->_cellSelectedColorScary = read.cellSelectedScary;
    return config;
  }
  engine::DebugLog("The character catalogue is malformed: " + reader.error());
  return nullptr;
}

std::shared_ptr<Configuration> Configuration::Data() {
  if (auto cached = _data.lock()) return cached;
  auto& resources = engine::Resources::Get();
  // The catalogue is an asset like any other: the resources cache owns it, we only watch it.
  resources.RegisterLoader<Configuration>({".json"}, [](const std::filesystem::path& file) {
    nlohmann::json doc;
    std::string error;
    if (!engine::DataFile::Read(file, file.string(), doc, error)) {
      engine::DebugLog("The character catalogue is malformed: " + error);
      return std::shared_ptr<Configuration>();
    }
    return FromJson(doc, file.string());
  });
  auto loaded = resources.Load<Configuration>(kResourceName);
  // After a failed load this stores null, so the lock above fails again and the next call retries
  // through the resources.
  _data = loaded;
  return loaded;
}

const Configuration::CharacterDataPreset* Configuration::GetCharacterInfo(GameModeType mode, CharacterType type) const {
  // Music follows the stage switch (cute until it is flipped); Sorting and Creative are cute.
  mode = PlayMode::Get().CatalogueSide(mode);
  for (const auto& row : _characters) {
    // With duplicate rows the first wins. The pointer aims into _characters and is good only while
    // this catalogue lives.
    if (row.Mode == mode && row.Type == type) return &row;
  }
  return nullptr;
}
