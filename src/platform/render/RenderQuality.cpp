#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

bool RenderQuality::IsSoftwareRenderer(std::string_view glRenderer) {
  // Matching is by substring on a lower-case copy, so extra text around the name in the driver's
  // string or other capitals do not matter.
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<const char*, 5> kSoftware = {"llvmpipe", "softpipe", "swiftshader", "software", "gdi generic"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](const char* name) { return lower.find(name) != std::string::npos; });
}

RenderQuality RenderQuality::Choose(Level asked, std::string_view glRenderer) {
  RenderQuality q;
  q.level = asked;
  if (asked == Level::Auto) {
    const bool software = IsSoftwareRenderer(glRenderer);
    q.level = software ? Level::Low : Level::High;
    q.reason = software ? "chosen for a software renderer" : "chosen for a GPU";
  } else {
    q.reason = "asked for";
  }
  if (q.level == Level::Low) {
    q.samples = 0;
    q.shadowMapSize = 512;
    q.lowDetailMeshes = true;
    q.cheapShadowFilter = true;
    q.renderScale = 0.75f;
  }
  return q;
}

glm::ivec2 RenderQuality::SceneSize(glm::ivec2 frame) const {
  if (renderScale >= 1.0f || frame.x * frame.y <= kFullScaleArea) return frame;
  return glm::max(glm::ivec2(glm::round(glm::vec2(frame) * renderScale)), glm::ivec2(1));
}

std::optional<RenderQuality::Level> RenderQuality::Parse(std::string_view name) {
  if (name == "auto") return Level::Auto;
  if (name == "low") return Level::Low;
  if (name == "high") return Level::High;
  // Matching is exact and case-sensitive; the caller decides what an unknown name means.
  return std::nullopt;
}

const char* RenderQuality::Name(Level level) {
  switch (level) {
    case Level::Auto:
      return "auto";
    case Level::Low:
      return "low";
    case Level::High:
      // Leaves the switch for the shared return below, so the function returns a string on every
      // path.
      break;
  }
  return "high";
}

}  // namespace engine
