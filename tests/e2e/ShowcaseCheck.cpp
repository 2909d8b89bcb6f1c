// Checks a 1280x720 screenshot of the showcase scene: widgets in their colours at their
// places, text drawn, the radial fill and grey filter applied, and the sphere lit (shaded from
// its bright to its dark side rather than flat). With --after-input it expects the state after
// the input test's clicks instead: the held press let go, the slider at 20%, the toggle off.
// Prints one line per check; exit status 0 when all pass.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Rgb {
  float r, g, b;
  float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

class Shot {
 public:
  explicit Shot(const char* path) { data_ = stbi_load(path, &w_, &h_, &n_, 3); }
  ~Shot() { stbi_image_free(data_); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return data_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  // x right, y down from the top-left corner, as image viewers show it.
  Rgb at(int x, int y) const {
    const unsigned char* p = data_ + (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 3;
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

int failures = 0;

void Check(bool ok, const std::string& what, const Rgb& seen) {
  std::printf("%s  %s  (seen %.0f %.0f %.0f)\n", ok ? "ok  " : "FAIL", what.c_str(), seen.r, seen.g, seen.b);
  if (!ok) ++failures;
}

// The panel's top-left corner in the screenshot; the widgets are placed from it.
constexpr int kPanelX = 536;
constexpr int kPanelY = 56;
Rgb Panel(const Shot& s, int x, int y) { return s.at(kPanelX + x, kPanelY + y); }

bool Orange(const Rgb& c) { return c.r > 200 && c.g > 100 && c.g < 180 && c.b < 110; }
bool Teal(const Rgb& c) { return c.g > 150 && c.r < 120; }

void CheckButtons(const Shot& s, bool afterInput) {
  const Rgb normal = Panel(s, 40, 96), pressed = Panel(s, 260, 96), disabled = Panel(s, 480, 96);
  Check(Orange(normal), "normal button is orange", normal);
  if (afterInput) {
    Check(std::fabs(pressed.r - normal.r) < 8 && std::fabs(pressed.g - normal.g) < 8,
          "let-go button looks normal again", pressed);
  } else {
    Check(pressed.r < 0.85f * normal.r && pressed.r > 0.45f * normal.r && pressed.r > pressed.b + 60,
          "pressed button is a darker orange", pressed);
  }
  Check(disabled.r < 0.7f * normal.r && disabled.r < 0.85f * normal.r, "disabled button is dimmer", disabled);
}

void CheckPanelAndSlider(const Shot& s, bool afterInput) {
  const Rgb plate = Panel(s, 400, 36);
  Check(plate.b > plate.r && plate.luma() > 25 && plate.luma() < 80, "panel plate is dark blue-grey", plate);
  // The fill reaches 65% of the 330 px track (to 20% after the input test's click).
  const Rgb low = Panel(s, 150 + 40, 170), middle = Panel(s, 150 + 115, 170), high = Panel(s, 150 + 270, 170);
  Check(Orange(low), "slider fill starts orange", low);
  Check(afterInput ? middle.luma() < 50 : Orange(middle),
        afterInput ? "slider fill stops before 35% after the click" : "slider fill passes 35%", middle);
  Check(high.luma() < 50, "slider track beyond the value is dark", high);
  const Rgb check = Panel(s, 28 + 4 + 15, 222 + 4 + 26);
  Check(afterInput ? !Teal(check) : Teal(check),
        afterInput ? "toggle's checkmark is gone" : "toggle shows its checkmark", check);
}

void CheckRadialAndFilter(const Shot& s) {
  const Rgb filled = Panel(s, 354 + 32, 244), open = Panel(s, 354 - 28, 244 - 16);
  Check(Teal(filled), "radial fill covers the ring's right side", filled);
  Check(!Teal(open), "radial fill leaves the last 30% open", open);
  const Rgb colour = Panel(s, 436, 240), grey = Panel(s, 510, 240);
  Check(colour.r - colour.g > 60, "unfiltered tile keeps its colour", colour);
  Check(std::fabs(grey.r - grey.g) < 12 && std::fabs(grey.g - grey.b) < 12 && grey.luma() > 60, "filtered tile is grey",
        grey);
}

void CheckText(const Shot& s) {
  // The title "Loopstage", white on the dark background.
  int bright = 0, dark = 0;
  for (int y = 22; y < 78; ++y) {
    for (int x = 32; x < 300; ++x) {
      const float l = s.at(x, y).luma();
      bright += l > 200 ? 1 : 0;
      dark += l < 60 ? 1 : 0;
    }
  }
  Check(bright > 1500 && dark > 4000, "title text drawn (" + std::to_string(bright) + " bright pixels)", s.at(60, 50));
  // A button caption: white strokes on the orange plate.
  int white = 0;
  for (int y = 136; y < 168; ++y) {
    for (int x = kPanelX + 60; x < kPanelX + 170; ++x) white += s.at(x, y).luma() > 230 ? 1 : 0;
  }
  Check(white > 150, "button caption drawn (" + std::to_string(white) + " white pixels)", s.at(kPanelX + 100, 150));
}

void CheckSphere(const Shot& s) {
  const Rgb lit = s.at(200, 230), centre = s.at(260, 300), shadow = s.at(340, 380);
  const bool orange = lit.r > lit.g && lit.g > lit.b && shadow.r > shadow.b;
  Check(orange && lit.luma() > 110, "sphere's lit side is a bright orange", lit);
  Check(shadow.luma() < lit.luma() - 30, "sphere darkens away from the light", shadow);
  // Along the diagonal the brightness falls off smoothly: shaded, not flat.
  int steps = 0;
  float previous = s.at(190, 220).luma();
  for (int i = 1; i <= 8; ++i) {
    const float l = s.at(190 + 20 * i, 220 + 20 * i).luma();
    steps += std::fabs(l - previous) > 1.0f ? 1 : 0;
    previous = l;
  }
  Check(steps >= 5, "sphere shading varies along the diagonal (" + std::to_string(steps) + " of 8 steps)", centre);
}

}  // namespace

int main(int argc, char** argv) {
  const bool afterInput = argc == 3 && std::string(argv[2]) == "--after-input";
  if (argc != 2 && !afterInput) {
    std::fprintf(stderr, "usage: showcase_check SCREENSHOT.png [--after-input]\n");
    return 2;
  }
  const Shot shot(argv[1]);
  if (!shot.ok()) {
    std::fprintf(stderr, "showcase_check: cannot read %s\n", argv[1]);
    return 1;
  }
  if (shot.width() != 1280 || shot.height() != 720) {
    std::fprintf(stderr, "showcase_check: expected 1280x720, got %dx%d\n", shot.width(), shot.height());
    return 1;
  }
  CheckButtons(shot, afterInput);
  CheckPanelAndSlider(shot, afterInput);
  CheckRadialAndFilter(shot);
  CheckText(shot);
  CheckSphere(shot);
  std::printf("%s\n", failures ? "showcase check failed" : "showcase check passed");
  return failures ? 1 : 0;
}
