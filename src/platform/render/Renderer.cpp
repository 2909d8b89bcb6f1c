#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/GlCanvas2D.h"
#include "platform/render/GlDriver.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlWindow.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScenePass.h"

namespace engine {

namespace {
constexpr uint64_t kRecentFrames = 4096;
}

Renderer::Renderer(std::shared_ptr<GlWindow> window, Settings settings)
    : window_(std::move(window)), settings_(std::move(settings)) {
  Init();
}

Renderer::~Renderer() { ReleaseGl(); }

Renderer* Renderer::Get() {
  Runtime* rt = Runtime::TryGet();
  return rt ? rt->GetService<Renderer>() : nullptr;
}

void Renderer::Init() {
  if (!window_) {
    error_ = "no GL window";
    return;
  }
  window_->MakeCurrent();
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  cache_ = std::make_unique<GpuCache>(stats_);
  scenePass_ = std::make_unique<ScenePass>(*cache_, stats_);
  canvas_ = std::make_unique<GlCanvas2D>(*cache_, stats_);
  frame_ = std::make_unique<GlRenderTarget>();
  scaledScene_ = std::make_unique<GlRenderTarget>();
  std::string error;
  scenePass_->Init(window_->gles());
  if (!canvas_->Init(window_->gles(), &error)) {
    error_ = "shaders: " + error;
    ReleaseGl();
    return;
  }
  ok_ = true;
  SetQuality(settings_.quality);
}

void Renderer::Prepare(const Texture& texture) {
  if (!ok_ || shutDown_) return;
  window_->MakeCurrent();
  cache_->Get(texture);
}

void Renderer::SetQuality(RenderQuality::Level level) {
  askedQuality_ = level;
  if (!ok_) return;
  window_->MakeCurrent();
  quality_ = RenderQuality::Choose(level, GlDriverName());
  ApplyQuality();
}

void Renderer::ApplyQuality() {
  samples_ = std::clamp(quality_.samples, 0, maxSamples_);
  if (samples_ <= 1) samples_ = 0;
  scenePass_->SetShadowMapSize(quality_.shadowMapSize);
  scenePass_->SetLowDetail(quality_.lowDetailMeshes);
  scenePass_->SetCheapShadowFilter(quality_.cheapShadowFilter);
  if (Runtime::TryGet()) {
    DebugLog(std::string("Renderer: quality ") + RenderQuality::Name(quality_.level) + " (" + quality_.reason +
             "): " + (samples_ ? std::to_string(samples_) + "x multisampling" : std::string("no multisampling")) +
             ", " + std::to_string(quality_.shadowMapSize) + " shadow map" +
             (quality_.cheapShadowFilter ? " with a 4-tap filter" : "") +
             (quality_.lowDetailMeshes ? ", low-detail meshes" : "") +
             (quality_.renderScale < 1.0f
                  ? ", the 3D of large frames at " + std::to_string(std::lround(quality_.renderScale * 100.0f)) + " %"
                  : std::string()));
  }
}

void Renderer::ReleaseGl() {
  if (!cache_ && !frame_ && !scaledScene_) return;
  if (window_) window_->MakeCurrent();
  canvas_.reset();
  scenePass_.reset();
  frame_.reset();
  scaledScene_.reset();
  cache_.reset();
}

int Renderer::AddOverlayPass(OverlayPass pass, int order) {
  const int handle = nextHandle_++;
  overlays_.push_back({handle, order, std::move(pass)});
  // The stable sort keeps passes of equal order in the order they were added.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return handle;
}

void Renderer::RemoveOverlayPass(int handle) {
  std::erase_if(overlays_, [&](const Overlay& o) { return o.handle == handle; });
}

void Renderer::Draw(bool mayUseWindow) {
  if (!ok_ || shutDown_) return;
  Runtime& rt = Runtime::Get();
  window_->MakeCurrent();
  cache_->NextFrame();
  const uint64_t drawCallsBefore = stats_.drawCalls;
  const uint64_t trianglesBefore = stats_.litTriangles;
  const auto frameStart = std::chrono::steady_clock::now();
  if (stats_.frames == 0) firstFrame_ = frameStart;
  if (recentFrames_.empty()) recentFrames_.resize(kRecentFrames);
  recentFrames_[stats_.frames % kRecentFrames] = frameStart;
  const glm::ivec2 size(std::max(rt.screen().width(), 1), std::max(rt.screen().height(), 1));
  direct_ =
      mayUseWindow && samples_ == 0 && window_->visible() && window_->hasDepth() && window_->DrawableSize() == size;
  auto bindFrame = [&] {
    if (direct_) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, size.x, size.y);
    } else {
      frame_->BindForDrawing();
    }
  };
  if (!direct_) frame_->Ensure(size, samples_);

  SceneItems items = SceneItems::Gather(rt.scene());
  std::stable_sort(items.cameras.begin(), items.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const auto screen = std::find_if(items.cameras.begin(), items.cameras.end(),
                                   [](const Camera* c) { return c->isActiveAndEnabled() && !c->targetTexture; });
  // At a render scale the screen's 3D goes into a smaller target, stretched over the frame below;
  // a frame with nothing in 3D (the menu) keeps the plain path.
  const bool any3d =
      !items.meshes.empty() || !items.batches.empty() || !items.sprites.empty() || !items.particles.empty();
  const glm::ivec2 sceneSize = screen != items.cameras.end() && any3d ? quality_.SceneSize(size) : size;
  const bool scaled = sceneSize != size;
  if (scaled) scaledScene_->Ensure(sceneSize, 0);
  auto bindScene = [&] {
    if (scaled) {
      scaledScene_->BindForDrawing();
    } else {
      bindFrame();
    }
  };
  bindScene();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<glm::vec4> opaque;
  if (opaqueOverlay_) opaqueOverlay_(opaque);
  const glm::vec2 toScene = glm::vec2(sceneSize) / glm::vec2(size);
  for (glm::vec4& r : opaque) r *= glm::vec4(toScene, toScene);
  MarkOpaqueOverlay(opaque, sceneSize);

  // The 3D programs are linked when something is first drawn in 3D, or in the frame after the
  // first: a menu in 2D shows its first frame without waiting for them.
  if (!scenePass_->built() && (any3d || stats_.frames >= 1) && !BuildScenePrograms()) return;
  scenePass_->PrepareBatches(items, screen != items.cameras.end() ? *screen : nullptr);
  for (const Camera* camera : items.cameras) {
    if (!camera->isActiveAndEnabled()) continue;
    scenePass_->DrawShadows(*camera, items, lighting_);
    GlRenderTarget* target = camera->targetTexture ? &cache_->Target(*camera->targetTexture, samples_) : nullptr;
    if (target) {
      target->BindForDrawing();
    } else {
      bindScene();
    }
    if (camera->clear != Camera::Clear::Nothing) {
      const glm::vec4& c = camera->backgroundColor;
      glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
      glClear(camera->clear == Camera::Clear::Color ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
      if (!target) MarkOpaqueOverlay(opaque, sceneSize);
    }
    scenePass_->Draw(*camera, items, lighting_);
    if (target) target->Resolve();
  }

  bindFrame();
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledScene_->resolvedFramebuffer());
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    bindFrame();
  }
  canvas_->Begin(size);
  inOverlay_ = true;
  for (size_t i = 0; i < overlays_.size(); ++i) {
    OverlayPass pass = overlays_[i].pass;  // a pass may add or remove passes
    pass(*canvas_);
  }
  inOverlay_ = false;
  canvas_->End();
  if (!direct_) {
    frame_->Resolve();
    Present();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++stats_.frames;
  stats_.lastFrameDrawCalls = stats_.drawCalls - drawCallsBefore;
  stats_.lastFrameLitTriangles = stats_.litTriangles - trianglesBefore;
  stats_.lastFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
  if (stats_.frames == 1) DebugLog("Renderer: first frame drawn");
  drawn_ = true;
}

bool Renderer::BuildScenePrograms() {
  std::string error;
  if (scenePass_->BuildPrograms(&error)) return true;
  error_ = "shaders: " + error;
  DebugLog("Renderer: cannot draw: " + error_);
  ok_ = false;
  return false;
}

void Renderer::MarkOpaqueOverlay(const std::vector<glm::vec4>& rects, glm::ivec2 size) {
  if (rects.empty()) return;
  // A scissored depth clear marks each rectangle without a shader of its own; only whole pixels
  // inside the rectangle are marked.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const GLfloat nearest = 0.0f;
  for (const glm::vec4& r : rects) {
    const int x0 = std::max(static_cast<int>(std::ceil(r.x)), 0);
    const int y0 = std::max(static_cast<int>(std::ceil(r.y)), 0);
    const int x1 = std::min(static_cast<int>(std::floor(r.x + r.z)), size.x);
    const int y1 = std::min(static_cast<int>(std::floor(r.y + r.w)), size.y);
    if (x1 <= x0 || y1 <= y0) continue;
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClearBufferfv(GL_DEPTH, 0, &nearest);
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Present() {
  if (!window_->visible()) return;
  const glm::ivec2 drawable = window_->DrawableSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->resolvedFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; otherwise the frame is stretched to the window with linear
  // filtering.
  const bool same = drawable == frame_->size();
  glBlitFramebuffer(0, 0, frame_->size().x, frame_->size().y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::ReadFrame() {
  if (!ok_ || !drawn_) return {};
  // The window's own pixels are gone once it swaps: draw the frame again where it stays.
  if (direct_) Draw(false);
  window_->MakeCurrent();
  return frame_->Read();
}

Image Renderer::RenderFrameToImage() {
  // Draw(false) clears direct_, so ReadFrame reads this frame back without drawing it again.
  Draw(false);
  return ReadFrame();
}

bool Renderer::Screenshot(const std::filesystem::path& path) {
  if (!ok_) return false;
  // Without drawing every frame, the last one may be out of date, so a new one is drawn.
  if (!drawn_ || !settings_.drawEveryFrame) Draw(false);
  Image image = ReadFrame();
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the screen is opaque
  const bool saved = ImageFile::SavePng(path, image);
  DebugLog(saved ? "Screenshot: " + path.string() : "Screenshot: cannot write " + path.string());
  return saved;
}

void Renderer::DrawToTexture(RenderTexture& target, const std::function<void(Canvas2D&)>& draw,
                             std::optional<glm::vec4> clear) {
  if (!ok_ || shutDown_) return;
  if (inOverlay_) {
    DebugLog("Renderer: DrawToTexture inside an overlay pass is ignored; draw textures before the frame");
    return;
  }
  window_->MakeCurrent();
  GlRenderTarget& gl = cache_->Target(target, samples_);
  gl.BindForDrawing();
  if (clear) {
    glClearColor(clear->r * clear->a, clear->g * clear->a, clear->b * clear->a, clear->a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  canvas_->Begin(target.size());
  draw(*canvas_);
  canvas_->End();
  gl.Resolve();
}

Image Renderer::ReadPixels(const RenderTexture& target) {
  if (!ok_ || shutDown_) return {};
  window_->MakeCurrent();
  return cache_->Target(target, samples_).Read();
}

void Renderer::EndFrame() {
  if (settings_.drawEveryFrame) DrawFrame();
}

void Renderer::OnQuit() {
  if (!settings_.screenshotOnQuit.empty()) Screenshot(settings_.screenshotOnQuit);
  if (stats_.frames > 1) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame_).count();
    char line[240];
    std::snprintf(line, sizeof(line),
                  "Renderer: %llu frames in %.1f s (%.1f fps), the last 5 s at %.1f fps, %llu draw calls and %llu lit "
                  "triangles in the last frame",
                  static_cast<unsigned long long>(stats_.frames), seconds,
                  static_cast<double>(stats_.frames - 1) / std::max(seconds, 1e-3), RecentFrameRate(5.0),
                  static_cast<unsigned long long>(stats_.lastFrameDrawCalls),
                  static_cast<unsigned long long>(stats_.lastFrameLitTriangles));
    DebugLog(line);
  }
}

double Renderer::RecentFrameRate(double seconds) const {
  if (stats_.frames < 2 || recentFrames_.empty()) return 0.0;
  const auto now = std::chrono::steady_clock::now();
  const uint64_t kept = std::min<uint64_t>(stats_.frames, kRecentFrames);
  uint64_t counted = 0;
  std::chrono::steady_clock::time_point earliest = now;
  for (uint64_t back = 1; back <= kept; ++back) {
    const auto t = recentFrames_[(stats_.frames - back) % kRecentFrames];
    if (std::chrono::duration<double>(now - t).count() > seconds) break;
    earliest = t;
    ++counted;
  }
  const double span = std::chrono::duration<double>(now - earliest).count();
  return counted >= 2 && span > 0.0 ? static_cast<double>(counted) / span : 0.0;
}

void Renderer::Shutdown() {
  ReleaseGl();
  shutDown_ = true;
  ok_ = false;
}

}  // namespace engine
