#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
class UiImage;
}  // namespace engine

// The interface's look: the palette of the cute side (the menu and every window), the night
// colours of the scary stage's HUD and pad, and the generated UI art by resource path.
class Theme {
 public:
  static glm::vec4 Hex(const char* hex, float alpha = 1.0f);

  static glm::vec4 Ink() { return Hex("#5a3d5c"); }
  static glm::vec4 InkSoft() { return Hex("#8d7a99"); }
  static glm::vec4 Plate(float alpha = 1.0f) { return Hex("#fff8f0", alpha); }
  static glm::vec4 Primary() { return Hex("#ff8fab"); }
  static glm::vec4 Secondary() { return Hex("#7fd6ee"); }
  static glm::vec4 Accent() { return Hex("#ffd166"); }
  static glm::vec4 Good() { return Hex("#7ed98b"); }
  static glm::vec4 Record() { return Hex("#ff6b81"); }
  static glm::vec4 Night(float alpha = 1.0f) { return Hex("#2b1d3f", alpha); }
  static glm::vec4 Glow() { return Hex("#a6ff5e"); }
  static glm::vec4 White(float alpha = 1.0f) { return {1.0f, 1.0f, 1.0f, alpha}; }
  static glm::vec4 Shade(float alpha) { return {0.12f, 0.06f, 0.2f, alpha}; }

  // The night side's palette (the scary stage's HUD and pad).
  static glm::vec4 NightInk() { return Hex("#efe4ff"); }
  static glm::vec4 NightPrimary() { return Hex("#7c3fb5"); }
  static glm::vec4 NightSecondary() { return Hex("#3f5f8f"); }
  // Gives the image the colour of each side of the stage switch (a ColorFetcher).
  static void Sides(engine::UiImage& image, const glm::vec4& cute, const glm::vec4& scary);

  // A generated sprite ("UI/Panel", "UI/Icons/Home"); null when it is not there, in which case
  // images draw as plain rounded-less quads of their colour.
  static std::shared_ptr<engine::Sprite> Sprite(const std::string& path);
};
