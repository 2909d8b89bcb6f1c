#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/CharacterType.h"
#include "content/GameModeType.h"

namespace engine {
struct Sprite;
class SoundClip;
}  // namespace engine

// The character catalogue: one row per kind and stage side, with icon, sound and whether the
// kind is locked at first, plus the two colours of stage cells. Loaded by the resource name
// "Configuration" and shared by the whole game.
class Configuration {
 public:
  // One catalogue row. The icon and the sound are resource paths, loaded on first use.
  class CharacterDataPreset {
   public:
    std::string Name;
    std::string DisplayName;  // what players read ("King" for Gold); the kind's member name when unset
    CharacterType Type = CharacterType::None;
    GameModeType Mode = GameModeType::Cute;
    std::string IconPath;
    std::string SoundPath;
    glm::vec4 Color{1.0f};
    bool LockedOnStart = false;

    std::shared_ptr<engine::Sprite> Icon() const;
    std::shared_ptr<engine::SoundClip> Sound() const;
  };

  static constexpr const char* kResourceName = "Configuration";

  // The shared catalogue; loaded (once) on the first read after it was absent. Null when the
  // asset cannot be loaded; the next read tries again.
  static std::shared_ptr<Configuration> Data();
  // Reads a catalogue from its JSON form; null (and a log line) when it is malformed.
  static std::shared_ptr<Configuration> FromJson(const nlohmann::json& doc,
                                                 const std::string& source = "Configuration.json");

  // The first row for the mode (folded onto Cute or Scary) and type, or null.
  const CharacterDataPreset* GetCharacterInfo(GameModeType mode, CharacterType type) const;
  // The name players read for a kind on that side (the mode folded as for GetCharacterInfo): the
  // shared catalogue row's display name, else (no catalogue, or no row) the kind's member name.
  static std::string PlayerName(GameModeType mode, CharacterType type);
  glm::vec4 GetCellColor(bool isSelected) const { return isSelected ? _cellSelectedColor : _cellDefaultColor; }
  // The colour on one side's stage: the scary stage has colours of its own when the catalogue
  // gives them ("_cellDefaultColorScary", "_cellSelectedColorScary"), else the shared ones.
  glm::vec4 GetCellColor(bool isSelected, GameModeType side) const;

  const std::vector<CharacterDataPreset>& characters() const { return _characters; }

 private:
  std::vector<CharacterDataPreset> _characters;
  glm::vec4 _cellDefaultColor{1.0f};
  glm::vec4 _cellSelectedColor{1.0f};
  std::optional<glm::vec4> _cellDefaultColorScary;
  std::optional<glm::vec4> _cellSelectedColorScary;
  static std::weak_ptr<Configuration> _data;
};
