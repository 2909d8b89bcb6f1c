#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {

class Canvas2D;
class GlCanvas2D;
class GlRenderTarget;
class GlWindow;
class RenderTexture;
class ScenePass;

// Draws the scene at the end of every frame: each enabled camera in order of depth (into the
// screen or its render texture), then the overlay passes (the UI) through a Canvas2D in screen
// pixels. A multisampled frame is drawn into an off-screen target and then copied to the window;
// without multisampling the frame goes straight into a visible window of the same size (no copy),
// and reading it back (screenshots) draws it again into the off-screen target.
class Renderer : public Service {
 public:
  struct Settings {
    RenderQuality::Level quality = RenderQuality::Level::Auto;  // MSAA and shadow resolution
    bool qualityFromCommandLine = false;                        // the player fixed it for this run (--quality)
    bool drawEveryFrame = true;    // false: draw only when a frame is asked for (headless screenshots)
    std::string screenshotOnQuit;  // a PNG written when the application quits
  };
  using OverlayPass = std::function<void(Canvas2D&)>;
  // Adds the screen rectangles (x, y, w, h in pixels) that the overlay passes will cover with
  // opaque pixels in this frame.
  using OpaqueOverlay = std::function<void(std::vector<glm::vec4>&)>;

  Renderer(std::shared_ptr<GlWindow> window, Settings settings);
  explicit Renderer(std::shared_ptr<GlWindow> window) : Renderer(std::move(window), Settings()) {}
  ~Renderer() override;

  // The current runtime's renderer, or null when nothing is drawn (headless).
  static Renderer* Get();

  // False when GL could not be set up (the reason in error()); nothing is drawn then.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const GlWindow& window() const { return *window_; }
  Lighting& lighting() { return lighting_; }
  const RenderStats& stats() const { return stats_; }
  // The pages the sprite loader packs small pictures onto while this renderer draws.
  SpriteAtlas& atlas() { return atlas_; }
  int samples() const { return samples_; }
  const RenderQuality& quality() const { return quality_; }
  // Changes the quality from the next frame on (Auto: chosen by the GL driver again).
  void SetQuality(RenderQuality::Level level);
  // What was last asked for (Auto, Low or High), as opposed to what it became (quality()).
  RenderQuality::Level askedQuality() const { return askedQuality_; }
  bool qualityFromCommandLine() const { return settings_.qualityFromCommandLine; }

  // Sends a texture to the GPU now, so the first frame that draws it does not pay for it.
  void Prepare(const Texture& texture);

  // Overlay passes run after the 3D pass, lowest order first; the handle removes one.
  int AddOverlayPass(OverlayPass pass, int order = 0);
  void RemoveOverlayPass(int handle);
  // Asked before each frame's 3D: the 3D under those rectangles is not shaded, as the overlay
  // hides it (their depth is set nearest first, so every fragment there fails the depth test).
  void SetOpaqueOverlay(OpaqueOverlay source) { opaqueOverlay_ = std::move(source); }

  // Draws one frame of the scene as it is now (EndFrame does it each frame).
  void DrawFrame() { Draw(true); }
  // The last drawn frame, top row first (drawn again off-screen, from the scene as it is now,
  // when it went straight into the window).
  Image ReadFrame();
  // Whether the last frame went straight into the window.
  bool drewIntoWindow() const { return direct_; }
  // Draws a frame now and returns it (tools and tests).
  Image RenderFrameToImage();
  // Writes the last drawn frame (drawing one first if none was) as a PNG.
  bool Screenshot(const std::filesystem::path& path);

  // 2D drawing into a render texture (icons), cleared first unless `clear` is empty. Not from
  // inside an overlay pass (the canvas is busy drawing the frame then).
  void DrawToTexture(RenderTexture& target, const std::function<void(Canvas2D&)>& draw,
                     std::optional<glm::vec4> clear = glm::vec4(0.0f));
  // The pixels of a render texture, top row first.
  Image ReadPixels(const RenderTexture& target);

  void EndFrame() override;
  void OnQuit() override;
  void Shutdown() override;

 private:
  struct Overlay {
    int handle;
    int order;
    OverlayPass pass;
  };
  void Init();
  bool BuildScenePrograms();
  void ApplyQuality();
  // Draws a frame into the window itself where `mayUseWindow` and nothing asks for the
  // off-screen target; else into that target, copied to the window.
  void Draw(bool mayUseWindow);
  void Present();
  // Sets the depth of the opaque overlay's rectangles nearest, in the bound frame of `size`.
  void MarkOpaqueOverlay(const std::vector<glm::vec4>& rects, glm::ivec2 size);
  void ReleaseGl();
  // Frames a second over about the last `seconds` before now (0 without two frames in them).
  double RecentFrameRate(double seconds) const;

  std::shared_ptr<GlWindow> window_;
  Settings settings_;
  bool ok_ = false;
  std::string error_;
  int samples_ = 0;
  int maxSamples_ = 0;
  RenderQuality quality_;
  RenderQuality::Level askedQuality_ = RenderQuality::Level::Auto;
  Lighting lighting_;
  RenderStats stats_;
  SpriteAtlas atlas_;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<ScenePass> scenePass_;
  std::unique_ptr<GlCanvas2D> canvas_;
  std::unique_ptr<GlRenderTarget> frame_;
  std::unique_ptr<GlRenderTarget> scaledScene_;  // the screen's 3D at a render scale
  std::vector<Overlay> overlays_;
  OpaqueOverlay opaqueOverlay_;
  int nextHandle_ = 1;
  bool drawn_ = false;
  bool direct_ = false;
  std::chrono::steady_clock::time_point firstFrame_;
  // When the latest frames started (a ring), for the rate of the last seconds before quitting.
  std::vector<std::chrono::steady_clock::time_point> recentFrames_;
  bool inOverlay_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
