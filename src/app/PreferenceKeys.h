#pragma once

#include <string>

#include "app/Format.h"
#include "content/CharacterType.h"
#include "content/GameModeType.h"

// Every key the game keeps in the preferences store.
namespace PreferenceKeys {
inline constexpr const char* MusicVolume = "MusicVolume";              // float, default 1
inline constexpr const char* RotationSensitive = "RotationSensitive";  // float, default 0.5
// integer 0 (auto: chosen by the graphics driver), 1 (low) or 2 (high), default 0
inline constexpr const char* DrawingQuality = "DrawingQuality";
inline constexpr const char* TutorialShown = "TutorialShown";  // integer 1 or 0, default 0
// "Share anonymous play data": integer 1 or 0, default 1 (the game has always sent its events)
inline constexpr const char* ShareAnalytics = "ShareAnalytics";
inline constexpr const char* PuzzleCubeId = "PuzzleCubeId";  // integer 0..7, default 0
inline constexpr const char* SortingLevel = "SortingLevel";  // integer, default 0
// Unlock flag of one catalogue row, integer 1 or 0, default 0: CharacterUnlocked_Cute_Gold.
inline std::string CharacterUnlocked(GameModeType mode, CharacterType type) {
  return Format("CharacterUnlocked_{0}_{1}", mode, type);
}
// A character won but not yet played (its pad item shows a "new" mark), integer 1 or 0,
// default 0: CharacterNew_Cute_Gold.
inline std::string CharacterNew(GameModeType mode, CharacterType type) {
  return Format("CharacterNew_{0}_{1}", mode, type);
}
}  // namespace PreferenceKeys
