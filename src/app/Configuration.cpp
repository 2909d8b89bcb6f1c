/*
 * Builds the character catalogue from JSON and answers lookups in it. Data returns the live
 * catalogue, or has the resources cache load it through a loader that parses the file and passes
 * it to FromJson. The row and colour readers throw on bad input; FromJson turns that into a log
 * line and null, so a half-read catalogue is not handed out.
 */
#include "app/Configuration.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/PlayMode.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

std::weak_ptr<Configuration> Configuration::_data;

namespace {

glm::vec4 ReadColor(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("a colour is four numbers");
  glm::vec4 color;
  for (int c = 0; c < 4; ++c) {
    // Checked as a double: a number out of a float's range cannot be converted.
    const auto& v = j[static_cast<size_t>(c)];
    // The range test is written as a negated "inside", so a NaN fails it too. Both ends are
    // allowed: 0 and 1 pass, 1.5 throws.
    if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0))
      throw std::runtime_error("a colour's components are numbers from 0 to 1, not " + v.dump());
    color[c] = static_cast<float>(v.get<double>());
  }
  return color;
}

// Type and Mode are required, and at() throws without them. The other fields fall back to a
// default when absent, but a value of the wrong type still throws.
Configuration::CharacterDataPreset ReadRow(const nlohmann::json& j) {
  Configuration::CharacterDataPreset row;
  row.Name = j.value("Name", "");
  const auto type = ParseCharacterType(j.at("Type").get<std::string>());
  const auto mode = ParseGameModeType(j.at("Mode").get<std::string>());
  if (!type || !mode) throw std::runtime_error("unknown Type or Mode in row '" + row.Name + "'");
  row.Type = *type;
  row.Mode = *mode;
  row.IconPath = j.value("Icon", "");
  row.SoundPath = j.value("Sound", "");
  if (j.contains("Color")) row.Color = ReadColor(j["Color"]);
  row.LockedOnStart = j.value("LockedOnStart", false);
  return row;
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

glm::vec4 Configuration::GetCellColor(bool isSelected, GameModeType side) const {
  if (side == GameModeType::Scary) {
    // The fallback is made for each colour by itself: with only _cellSelectedColorScary given, a
    // selected scary cell gets its own colour and an unselected one gets the shared default.
    const auto& own = isSelected ? _cellSelectedColorScary : _cellDefaultColorScary;
    if (own) return *own;
  }
  return GetCellColor(isSelected);
}

std::shared_ptr<Configuration> Configuration::FromJson(const nlohmann::json& doc, const std::string& source) {
  try {
    auto config = std::make_shared<Configuration>();
    // Rows keep their file order, which decides the winner among duplicates in GetCharacterInfo.
    // One bad row throws and drops the whole catalogue.
    for (const auto& row : doc.at("_characters")) config->_characters.push_back(ReadRow(row));
    config->_cellDefaultColor = ReadColor(doc.at("_cellDefaultColor"));
    config->_cellSelectedColor = ReadColor(doc.at("_cellSelectedColor"));
    if (doc.contains("_cellDefaultColorScary"))
      config->_cellDefaultColorScary = ReadColor(doc.at("_cellDefaultColorScary"));
    if (doc.contains("_cellSelectedColorScary"))
      config->_cellSelectedColorScary = ReadColor(doc.at("_cellSelectedColorScary"));
    return config;
  } catch (const std::exception& e) {
    engine::DebugLog("The character catalogue " + source + " is malformed: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<Configuration> Configuration::Data() {
  if (auto cached = _data.lock()) return cached;
  auto& resources = engine::Resources::Get();
  // The catalogue is an asset like any other: the resources cache owns it, we only watch it.
  resources.RegisterLoader<Configuration>({".json"}, [](const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, bad syntax yields a discarded value instead of a throw. A file
    // that cannot be opened reads as empty input and ends up here as well.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
      engine::DebugLog("The character catalogue " + file.string() + " is not valid JSON");
      return std::shared_ptr<Configuration>();
    }
    return FromJson(doc, file.string());
  });
  auto loaded = resources.Load<Configuration>(kResourceName);
  // Being weak, this does not keep the catalogue alive: once its last owner lets go, lock() fails
  // and the next Data() call loads again.
  _data = loaded;
  return loaded;
}

// The result points into _characters, so it must not be used after the catalogue is gone; hold the
// pointer from Data() while using it.
const Configuration::CharacterDataPreset* Configuration::GetCharacterInfo(GameModeType mode, CharacterType type) const {
  // Music follows the stage switch (cute until it is flipped); Sorting and Creative are cute.
  mode = PlayMode::Get().CatalogueSide(mode);
  for (const auto& row : _characters) {
    if (row.Mode == mode && row.Type == type) return &row;
  }
  return nullptr;
}
