#pragma once

#include <string>

namespace engine {

// The name of the GL driver of the current context, as the picture quality is chosen by it:
// GL_RENDERER on the desktop; in a browser, the driver beneath WebGL where the browser names it
// (its GL_RENDERER is only "WebKit WebGL" or the like).
std::string GlDriverName();

}  // namespace engine
