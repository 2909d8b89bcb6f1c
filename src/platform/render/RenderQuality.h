#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much the renderer spends on smoothness: multisampling of the frame, the resolution and
// filter of the shadow map and whether round meshes are drawn with fewer triangles. `Auto` picks by the GL driver:
// software rasterisers (Mesa's llvmpipe and softpipe, SwiftShader, Microsoft's GDI renderer), which stand in for weak
// phone GPUs, get the low setting; everything else the high one.
struct RenderQuality {
  enum class Level { Auto, Low, High };

  Level level = Level::High;  // never Auto once chosen
  int samples = 4;            // MSAA samples of the frame (0: none)
  int shadowMapSize = 1024;
  bool lowDetailMeshes = false;    // draw meshes' low-detail versions (Mesh::lowDetail)
  bool cheapShadowFilter = false;  // four shadow taps instead of nine
  // The 3D is drawn at this fraction of the frame's width and height (then stretched to it),
  // in frames larger than kFullScaleArea pixels; the interface is always drawn at full size.
  float renderScale = 1.0f;
  static constexpr int kFullScaleArea = 640 * 480;
  std::string reason;  // why this level, for the log

  // The setting for `asked` on the driver that reports `glRenderer` (GL_RENDERER).
  static RenderQuality Choose(Level asked, std::string_view glRenderer);
  static bool IsSoftwareRenderer(std::string_view glRenderer);
  static std::optional<Level> Parse(std::string_view name);  // "auto", "low", "high"
  static const char* Name(Level level);
  // The size the 3D of a frame of `frame` pixels is drawn at.
  glm::ivec2 SceneSize(glm::ivec2 frame) const;
};

}  // namespace engine
