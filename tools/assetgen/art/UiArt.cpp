/*
 * Draws UI sprites on the CPU and stores them as PNG files. DrawTile layers shadow, lip, face,
 * optional edge and gloss into a raster, each composited over the last, so their order matters.
 * SaveSprite writes a raster out, with a JSON sidecar when it has a border. GenerateUiArt runs the
 * separate generators and joins their lists into one.
 */
#include "UiArt.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Sdf.h"

namespace art {

std::filesystem::path SaveSprite(const Raster& raster, const std::filesystem::path& outDir,
                                 const std::string& resourcePath, glm::vec4 border, glm::vec4 face) {
  const std::filesystem::path png = outDir / (resourcePath + ".png");
  raster.WritePng(png.string());
  std::filesystem::path sidecar = png;
  sidecar.replace_extension(".sprite.json");
  // A face is stored only alongside a border; with a zero border it is dropped.
  if (border != glm::vec4(0.0f)) {
    nlohmann::json doc{{"border", {border.x, border.y, border.z, border.w}}};
    if (face != glm::vec4(0.0f)) doc["face"] = {face.x, face.y, face.z, face.w};
    std::ofstream(sidecar) << doc.dump() << "\n";
  } else {
    // Removes a sidecar left by an earlier run, which would otherwise still give this sprite a
    // border; the error code keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove(sidecar, ec);
  }
  return png;
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

void DrawTile(Raster& r, glm::vec4 rect, float radius, glm::vec4 face, glm::vec4 lip, float lipDepth, float press,
              glm::vec4 edge) {
  const glm::vec2 c(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  // Lip and face share this size. With height 100 and lipDepth 10, the lip spans 10 to 100 and the
  // face 0 to 90; press 1 lowers the face exactly onto the lip.
  const glm::vec2 h(rect.z * 0.5f, (rect.w - lipDepth) * 0.5f);
  const glm::vec2 lipC = c + glm::vec2(0.0f, lipDepth * 0.5f);
  const glm::vec2 faceC = c + glm::vec2(0.0f, -lipDepth * 0.5f + lipDepth * press);
  r.Shadow([&](glm::vec2 p) { return sdf::RoundBox(p, lipC, h, radius); }, {0.0f, 3.0f}, 8.0f,
           glm::vec4(0.1f, 0.05f, 0.15f, 0.28f));
  r.Fill([&](glm::vec2 p) { return sdf::RoundBox(p, lipC, h, radius); }, lip);
  const float top = faceC.y - h.y;
  const float height = 2.0f * h.y;
  r.Fill([&](glm::vec2 p) { return sdf::RoundBox(p, faceC, h, radius); },
         [&](glm::vec2 p) {
           const float t = glm::clamp((p.y - top) / height, 0.0f, 1.0f);
           return Mix(face * glm::vec4(1.04f, 1.04f, 1.04f, 1.0f), face * glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), t);
         });
  if (edge.a > 0.0f) {
    // Insetting by 1.5 keeps the 3-pixel line inside the face's outline.
    r.Fill([&](glm::vec2 p) { return std::abs(sdf::RoundBox(p, faceC, h - glm::vec2(1.5f), radius - 1.5f)) - 1.5f; },
           edge);
  }
  // Gloss: a soft light band over the upper part of the face.
  const glm::vec2 gh(h.x - radius * 0.45f, h.y * 0.32f);
  // Puts the band's top a quarter radius below the face's top.
  const glm::vec2 gc = faceC + glm::vec2(0.0f, -h.y + gh.y + radius * 0.25f);
  r.Fill([&](glm::vec2 p) { return sdf::RoundBox(p, gc, gh, glm::min(radius * 0.7f, gh.y)); },
         [&](glm::vec2 p) {
           const float t = glm::clamp((p.y - (gc.y - gh.y)) / (2.0f * gh.y), 0.0f, 1.0f);
           return glm::vec4(1.0f, 1.0f, 1.0f, 0.28f * (1.0f - t));
         },
         3.0f);
}

std::vector<std::string> GenerateUiArt(const std::filesystem::path& outDir) {
  std::vector<std::string> all;
  for (auto part : {GeneratePlates(outDir), GeneratePadArt(outDir), GenerateIcons(outDir), GenerateWidgets(outDir),
                    GenerateSortingArt(outDir), GenerateMapArt(outDir), GenerateBackgrounds(outDir)}) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace art
