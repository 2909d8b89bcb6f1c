#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Palette.h"
#include "Raster.h"

namespace art {

// Writes <outDir>/<resourcePath>.png and, for a 9-slice sprite (a non-zero border, in pixels:
// left, bottom, right, top), the sidecar <resourcePath>.sprite.json. Returns the path written.
std::filesystem::path SaveSprite(const Raster& raster, const std::filesystem::path& outDir,
                                 const std::string& resourcePath, glm::vec4 border = glm::vec4(0.0f),
                                 glm::vec4 face = glm::vec4(0.0f));

// Each writes its group of UI sprites under outDir/UI and returns their resource paths.
std::vector<std::string> GeneratePlates(const std::filesystem::path& outDir);
std::vector<std::string> GeneratePadArt(const std::filesystem::path& outDir);
std::vector<std::string> GenerateIcons(const std::filesystem::path& outDir);
std::vector<std::string> GenerateWidgets(const std::filesystem::path& outDir);
std::vector<std::string> GenerateSortingArt(const std::filesystem::path& outDir);
std::vector<std::string> GenerateMapArt(const std::filesystem::path& outDir);
std::vector<std::string> GenerateBackgrounds(const std::filesystem::path& outDir);

// All of the above; the list of every UI sprite written.
std::vector<std::string> GenerateUiArt(const std::filesystem::path& outDir);

// Shared drawing pieces.
// A raised rounded tile: shadow, darker lip below, face, soft top gloss. `press` (0..1) sinks the
// face into the lip like a pressed key.
void DrawTile(Raster& r, glm::vec4 rect, float radius, glm::vec4 face, glm::vec4 lip, float lipDepth,
              float press = 0.0f, glm::vec4 edge = glm::vec4(0.0f));
// One glyph by name, white, centred in the box (x, y, size), with a soft shadow.
void DrawGlyph(Raster& r, const std::string& name, glm::vec2 centre, float size, glm::vec4 color, bool shadow = true);
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);

}  // namespace art
