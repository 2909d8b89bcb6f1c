#include "platform/render/GlDriver.h"

#include <emscripten/emscripten.h>
#include <epoxy/gl.h>

#include <array>

// WebGL reports a masked renderer ("WebKit WebGL"); the WEBGL_debug_renderer_info extension, where
// the browser offers it, names the driver underneath ("ANGLE (..., SwiftShader driver)"), so a
// software rasteriser is told from a GPU. Writes the name into `out` and returns its length.
EM_JS(int, loopstage_unmasked_renderer, (char* out, int size), {
  var gl = GL.currentContext && GL.currentContext.GLctx;
  var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
  if (!name) return 0;
  stringToUTF8(name, out, size);
  return Math.min(lengthBytesUTF8(name), size - 1);
});

namespace engine {

std::string GlDriverName() {
  std::array<char, 256> unmasked{};
  const int length = loopstage_unmasked_renderer(unmasked.data(), static_cast<int>(unmasked.size()));
  if (length > 0) return std::string(unmasked.data(), static_cast<size_t>(length));
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
