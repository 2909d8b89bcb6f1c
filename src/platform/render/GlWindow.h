#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct Image;

struct GlWindowOptions {
  std::string title = "Loopstage";
  int width = 1280;
  int height = 720;
  bool visible = true;  // false: a hidden window that only carries the GL context
  bool fullscreen = false;
  bool vsync = true;
  // Draw through SDL's off-screen driver (EGL, no display needed). Chosen automatically when
  // there is no DISPLAY or WAYLAND_DISPLAY.
  bool offscreen = false;
  // How the player started the game, as typed: the no-display hint repeats it under xvfb-run.
  std::string command = "loopstage";
};

// An SDL window with its OpenGL context: OpenGL 3.3 core, or OpenGL ES 3.0 where the core
// profile is not offered (LOOPSTAGE_GL=gles asks for ES first). Starts SDL's video subsystem.
class GlWindow {
 public:
  // The window, or null with the reason in `error`.
  static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string* error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  bool gles() const { return gles_; }
  bool offscreen() const { return offscreen_; }
  bool visible() const { return visible_; }
  bool vsync() const { return vsync_; }
  // Whether the window's own framebuffer has a depth buffer (frames can be drawn straight into it).
  bool hasDepth() const { return depth_; }
  // Drawable pixels (larger than the window size on hi-DPI screens).
  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  void MakeCurrent() const;
  void Swap() const;
  void SetFullscreen(bool fullscreen);
  // The picture the window system shows in the title bar and the task switcher (on X11 the
  // window's _NET_WM_ICON).
  void SetIcon(const Image& icon);
  bool fullscreen() const;
  // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe" and the like, for the log.
  std::string Describe() const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool offscreen_ = false;
  bool visible_ = true;
  bool vsync_ = false;
  bool depth_ = false;
};

// True when no display server is reachable, so windows need the off-screen driver.
bool NoDisplayAvailable();

}  // namespace engine
