#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ContactSheet.h"

namespace engine {
class Runtime;
class Renderer;
}  // namespace engine

namespace art {

// Renders character figures with the game's own renderer in one off-screen GL context: icons
// framing the head and shoulders, and whole figures for contact sheets.
class FigureStudio {
 public:
  // The studio, or null with the reason in `error` (no GL). Figures are read from the resource
  // folders given, in order.
  static std::unique_ptr<FigureStudio> Create(const std::vector<std::filesystem::path>& resourceDirs,
                                              std::string* error);
  ~FigureStudio();

  // The icon of a figure ("Characters/Cute/Orange"): `size` square, transparent background, a
  // soft light outline and shadow; empty when the figure cannot be built.
  Picture Icon(const std::string& figurePath, int size);
  // The whole figure standing, seen from the front and slightly above as on the stage.
  Picture Full(const std::string& figurePath, int width, int height, bool scaryLight);

 private:
  FigureStudio() = default;
  Picture Shoot(const std::string& figurePath, int width, int height, bool icon, bool scaryLight);

  std::unique_ptr<engine::Runtime> runtime_;
  engine::Renderer* renderer_ = nullptr;
};

// Post-processing of rendered icons (exposed for tests): a soft outline of `outline` pixels in
// `outlineColor` around the opaque shape, a drop shadow, and a fade of the lowest rows so the
// shoulders end softly instead of at the picture's edge.
Picture FinishIcon(const Picture& rendered, float outline, const float outlineColor[3]);

}  // namespace art
