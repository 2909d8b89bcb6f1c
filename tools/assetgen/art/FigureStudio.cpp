/*
 * Renders a figure into a picture through a hidden GL context and, for icons, adds an outline, a
 * shadow and a fade at the bottom. Create must succeed first, since it sets up the runtime and
 * renderer that later shots share. Shoot builds a temporary figure and camera, draws one enlarged
 * frame, reads it back and removes both nodes; Downsample then turns the premultiplied pixels into
 * a smaller straight-alpha Picture. Icon passes that result through FinishIcon, while Full returns
 * it as it is.
 */
#include "FigureStudio.h"

#include <loopstage/BuildConfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>

#include "content/FigureBuilder.h"
#include "content/FigureData.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace art {

namespace {

constexpr float kIconFov = 30.0f;
// Applies to each side, so a value of 2 renders four pixels for each one in the result.
constexpr int kSupersample = 2;

// Un-premultiplies, and averages kSupersample² pixels into one.
Picture Downsample(const engine::Image& img, int factor) {
  Picture out;
  // A remainder would be cut off at the right and bottom; Shoot avoids one by multiplying its
  // target size by the same factor.
  out.width = img.width / factor;
  out.height = img.height / factor;
  out.rgba.resize(static_cast<size_t>(out.width * out.height * 4));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      glm::vec4 acc(0.0f);
      for (int sy = 0; sy < factor; ++sy) {
        for (int sx = 0; sx < factor; ++sx) {
          const uint8_t* p = &img.rgba[static_cast<size_t>(((y * factor + sy) * img.width + x * factor + sx) * 4)];
          acc += glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;  // premultiplied by the GPU blend
        }
      }
      acc /= static_cast<float>(factor * factor);
      // Rounding to bytes can leave a premultiplied colour slightly above its alpha, hence the
      // limit of 1; fully transparent pixels skip the division.
      const glm::vec3 straight = acc.a > 0.0f ? glm::min(glm::vec3(acc) / acc.a, glm::vec3(1.0f)) : glm::vec3(0.0f);
      uint8_t* o = &out.rgba[static_cast<size_t>((y * out.width + x) * 4)];
      for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::lround(straight[k] * 255.0f));
      o[3] = static_cast<uint8_t>(std::lround(acc.a * 255.0f));
    }
  }
  return out;
}

// Separable box blur of a single channel, run three times (close to a Gaussian).
std::vector<float> Blur(std::vector<float> a, int w, int h, int radius) {
  // Rows are blurred from a into tmp and columns from tmp back into a, because the moving window
  // still needs unblurred values that writing in place would have destroyed.
  std::vector<float> tmp(a.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      float sum = 0.0f;
      // The first window is centred on column 0; samples beyond the border repeat the edge pixel.
      for (int x = -radius; x <= radius; ++x) sum += a[static_cast<size_t>(y * w + std::clamp(x, 0, w - 1))];
      for (int x = 0; x < w; ++x) {
        tmp[static_cast<size_t>(y * w + x)] = sum / static_cast<float>(2 * radius + 1);
        // Sliding the window adds the entering sample and removes the leaving one, so the cost per
        // pixel does not grow with the radius. With radius 1, going from x = 2 to 3 adds a[4] and
        // drops a[1] of the row.
        sum += a[static_cast<size_t>(y * w + std::min(x + radius + 1, w - 1))];
        sum -= a[static_cast<size_t>(y * w + std::max(x - radius, 0))];
      }
    }
    for (int x = 0; x < w; ++x) {
      float sum = 0.0f;
      for (int y = -radius; y <= radius; ++y) sum += tmp[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + x)];
      for (int y = 0; y < h; ++y) {
        a[static_cast<size_t>(y * w + x)] = sum / static_cast<float>(2 * radius + 1);
        sum += tmp[static_cast<size_t>(std::min(y + radius + 1, h - 1) * w + x)];
        sum -= tmp[static_cast<size_t>(std::max(y - radius, 0) * w + x)];
      }
    }
  }
  return a;
}

}  // namespace

Picture FinishIcon(const Picture& rendered, float outline, const float outlineColor[3]) {
  const int w = rendered.width, h = rendered.height;
  std::vector<float> alpha(static_cast<size_t>(w * h));
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<float>(rendered.rgba[i * 4 + 3]) / 255.0f;
  // The outline: the shape grown by a blur and a steep ramp, so its edge stays soft.
  std::vector<float> grown = Blur(alpha, w, h, std::max(1, static_cast<int>(outline * 0.5f)));
  // The shadow uses a wider blur than the outline. An outline of 4 gives radius 2 for the ring,
  // radius 4 for the shadow and a drop of 3 rows; the minimums keep both effects present on tiny
  // icons.
  std::vector<float> shadow = Blur(alpha, w, h, std::max(2, static_cast<int>(outline)));
  const int shadowDrop = std::max(2, static_cast<int>(outline * 0.8f));
  Picture out = rendered;
  for (int y = 0; y < h; ++y) {
    // The lowest 14% of the rows fade out: the figure's shoulders end softly.
    const float fade = std::clamp((static_cast<float>(h - 1 - y) / static_cast<float>(h)) / 0.14f, 0.0f, 1.0f);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y * w + x);
      // Blurred coverage of 1/6 or more already gives a solid ring, and only the faint outer part
      // stays soft: 0.1 becomes 0.6.
      const float ring = std::clamp(grown[i] * 6.0f, 0.0f, 1.0f);
      // Reading from a higher row moves the shadow down; the top rows reuse row 0.
      const int sy = std::max(0, y - shadowDrop);
      const float sh = 0.45f * std::clamp(shadow[static_cast<size_t>(sy * w + x)] * 2.0f, 0.0f, 1.0f);
      // Shadow, then the outline over it, then the figure over both.
      glm::vec4 acc(0.08f * sh, 0.04f * sh, 0.12f * sh, sh);
      const glm::vec3 oc(outlineColor[0], outlineColor[1], outlineColor[2]);
      // All layers are premultiplied here, so each one is added to what lies below times its own
      // remaining transparency.
      acc = glm::vec4(oc * ring, ring) + acc * (1.0f - ring);
      const uint8_t* p = &rendered.rgba[i * 4];
      const float a = static_cast<float>(p[3]) / 255.0f;
      const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.0f;
      acc = glm::vec4(c * a, a) + acc * (1.0f - a);
      // Scaling colour and alpha together fades the pixel without darkening it. With 100 rows, the
      // bottom row gets 0, row 92 gets 0.07 / 0.14 = 0.5, and row 85 and above get 1.
      acc *= fade;
      uint8_t* o = &out.rgba[i * 4];
      const glm::vec3 straight = acc.a > 0.0f ? glm::vec3(acc) / acc.a : glm::vec3(0.0f);
      for (int k = 0; k < 3; ++k)
        o[k] = static_cast<uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
      o[3] = static_cast<uint8_t>(std::lround(std::clamp(acc.a, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

std::unique_ptr<FigureStudio> FigureStudio::Create(const std::vector<std::filesystem::path>& resourceDirs,
                                                   std::string* error) {
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<FigureStudio> studio(new FigureStudio());
  studio->runtime_ = std::make_unique<engine::Runtime>();
  engine::Resources::Get().SetSearchPaths(resourceDirs);
  engine::GlWindowOptions options;
  // The small hidden window only supplies the GL context; shots go to a texture of their own size.
  options.visible = false;
  options.vsync = false;
  options.width = 64;
  options.height = 64;
  options.offscreen = engine::NoDisplayAvailable();
  auto window = engine::GlWindow::Create(options, error);
  if (!window) return nullptr;
  engine::Renderer::Settings settings;
  settings.drawEveryFrame = false;
  // The renderer takes over the window and the runtime owns the renderer, so renderer_ is a
  // borrowed pointer that is valid only while runtime_ lives.
  auto& renderer = studio->runtime_->AddService(
      std::make_unique<engine::Renderer>(std::shared_ptr<engine::GlWindow>(std::move(window)), settings));
  if (!renderer.ok()) {
    if (error) *error = renderer.error();
    return nullptr;
  }
  studio->renderer_ = &renderer;
  return studio;
}

FigureStudio::~FigureStudio() {
  if (runtime_) runtime_->Quit();
}

// Works in the runtime's shared scene and lighting, so whatever it adds or changes must be undone
// before it returns.
Picture FigureStudio::Shoot(const std::string& figurePath, int width, int height, bool icon, bool scaryLight) {
  engine::Scene& scene = runtime_->scene();
  auto doc = engine::Resources::Get().LoadJson(figurePath);
  // Both failure exits come before any node is created, so they leave nothing to clean up.
  if (!doc) return {};
  auto data = FigureData::Parse(*doc);
  if (!data) return {};
  engine::Node* figure = scene.CreateNode("Figure");
  FigureBuilder::Build(*data, *figure);
  engine::Node* camNode = scene.CreateNode("Camera");
  auto& camera = camNode->AddComponent<engine::Camera>();
  camera.fieldOfView = kIconFov;
  camera.backgroundColor = glm::vec4(0.0f);
  camera.targetTexture = std::make_shared<engine::RenderTexture>(width * kSupersample, height * kSupersample);
  glm::vec3 target = data->icon.target;
  float viewHeight = data->icon.size;
  if (!icon) {  // the whole figure, framed from its feet to above its head
    target = {0.0f, 0.6f, 0.0f};
    viewHeight = 1.5f;
  }
  // Half the view height over the tangent of half the angle: a height of 1.5 gives 0.75 /
  // tan(15°), about 2.8 units. The camera is also raised by a fraction of this, then turned back
  // to the target.
  const float distance = viewHeight * 0.5f / std::tan(glm::radians(kIconFov * 0.5f));
  camNode->SetLocalPosition(target + glm::vec3(0.0f, distance * (icon ? 0.12f : 0.2f), distance));
  camera.nearClip = 0.05f;
  camera.farClip = distance * 4.0f;
  camera.LookAt(target);
  auto& light = renderer_->lighting();
  // A copy, not a reference: the scary colours below change the renderer's own lighting, which
  // later shots use too.
  const engine::Lighting saved = light;
  if (scaryLight) {  // the scary stage's cold moonlight
    light.keyColor = {0.78f, 0.74f, 0.95f};
    light.rimColor = {0.6f, 0.45f, 0.9f};
  }
  runtime_->StepFrames(1);  // wakes the components (animator holds the rest pose)
  renderer_->DrawFrame();
  // The pixels must be read while the camera node still exists, since the camera holds the target
  // texture.
  engine::Image image = renderer_->ReadPixels(*camera.targetTexture);
  light = saved;
  scene.DestroyImmediate(figure);
  scene.DestroyImmediate(camNode);
  return Downsample(image, kSupersample);
}

Picture FigureStudio::Icon(const std::string& figurePath, int size) {
  // The folder name in the path picks the light, so "Characters/Scary/X" gets the moonlight.
  Picture shot = Shoot(figurePath, size, size, true, figurePath.find("/Scary/") != std::string::npos);
  // An empty shot is passed on unchanged, which callers can recognise by its zero width.
  if (shot.width == 0) return shot;
  const float white[3] = {1.0f, 1.0f, 1.0f};
  // The outline grows with the icon: 96 pixels get an outline of 2, 192 get 4.
  return FinishIcon(shot, static_cast<float>(size) / 48.0f, white);
}

Picture FigureStudio::Full(const std::string& figurePath, int width, int height, bool scaryLight) {
  return Shoot(figurePath, width, height, false, scaryLight);
}

}  // namespace art
