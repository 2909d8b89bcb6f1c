#include "platform/render/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/render/GlDriver.h"
#include "platform/render/Image.h"

// Memory that system libraries under SDL's window (the D-Bus client of the X11 video driver)
// keep until exit; LeakSanitizer reads this in sanitised builds and ignores it elsewhere.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace engine {

namespace {

struct ContextKind {
  bool gles;
  int major;
  int minor;
};

void RequestContext(const ContextKind& kind, bool multisampleHint) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Multisampled frames are drawn into the renderer's own framebuffer and copied to the window,
  // so the window needs no samples; frames without multisampling are drawn straight into the
  // window, which needs depth for them.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampleHint ? 1 : 0);
}

}  // namespace

bool NoDisplayAvailable() {
#if defined(__EMSCRIPTEN__)
  return false;  // the page's canvas is the display
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (!x || !*x) && (!wayland || !*wayland);
}

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string* error) {
  // A window meant to be seen needs a display; drawing it off-screen instead would burn the CPU
  // for a picture nobody sees. An SDL video driver chosen explicitly is taken at its word.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!options.offscreen && NoDisplayAvailable() && (!driver || !*driver)) {
    if (error) {
      *error =
          "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless, or on a "
          "virtual display: xvfb-run -a " +
          options.command;
    }
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->offscreen_ = options.offscreen || (driver && std::strcmp(driver, "offscreen") == 0);
  if (w->offscreen_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL unloads the GL driver with the last GL window, and unloading Mesa's drivers leaks
  // memory; holding one reference of our own keeps the driver loaded for the whole process.
  static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)driverHeld;
  w->visible_ = options.visible && !w->offscreen_;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= w->visible_ ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.fullscreen && w->visible_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  const char* preference = std::getenv("LOOPSTAGE_GL");
  const bool gles = preference && std::strcmp(preference, "gles") == 0;
  const ContextKind core{false, 3, 3};
  const ContextKind es{true, 3, 0};
  const ContextKind kinds[2] = {gles ? es : core, gles ? core : es};
  std::string reasons;
  for (const ContextKind& kind : kinds) {
    RequestContext(kind, false);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
      reasons += std::string(" window: ") + SDL_GetError() + ";";
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = kind.gles;
      break;
    }
    reasons += std::string(kind.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    if (error) *error = "cannot create an OpenGL context:" + reasons;
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  int depthBits = 0;
  w->depth_ = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits >= 16;
  w->vsync_ = options.vsync && w->visible_ && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video stays up (see Create): other windows may follow, and the process ends it.
}

glm::ivec2 GlWindow::DrawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void GlWindow::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

void GlWindow::Swap() const {
  if (visible_) SDL_GL_SwapWindow(window_);
}

void GlWindow::SetIcon(const Image& icon) {
  if (!window_ || icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void GlWindow::SetFullscreen(bool fullscreen) {
  if (visible_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

std::string GlWindow::Describe() const {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  const std::string driver = GlDriverName();
  return text(GL_VERSION) + ", " + (driver.empty() ? std::string("?") : driver) + (offscreen_ ? " (off-screen)" : "");
}

}  // namespace engine
