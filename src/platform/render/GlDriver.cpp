/*
 * Reads GL_RENDERER from the current context, turning null into an empty string.
 */
#include "platform/render/GlDriver.h"

#include <epoxy/gl.h>

namespace engine {

std::string GlDriverName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
