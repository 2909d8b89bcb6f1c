// Reads the way-out arrow on a puzzle-cube block from a screenshot, from the outside:
//   mark_check SHOT.png CX CY W H DIRECTION
// CX CY W H is the block's box as `locate` reports it (centre and size, screenshot pixels);
// DIRECTION is right, left, up or down on the screen. The largest patch of cream mark pixels
// in the box is taken as one arrow: it must be long along DIRECTION and wider at the DIRECTION
// end (its head) than at the other (its shaft). Exit 0 when it points that way.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  unsigned char* pixels = nullptr;
  bool Mark(int x, int y) const {
    const unsigned char* p =
        pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    // Cream: light, nearly grey and warm, unlike the block colours and the bluish clouds behind.
    return lo >= 190 && hi - lo <= 40 && p[2] <= p[0] + 4;
  }
};

struct Point {
  int x, y;
};

// The largest 4-connected patch of mark pixels inside the rectangle.
std::vector<Point> LargestPatch(const Picture& pic, int x0, int y0, int x1, int y1) {
  const int w = x1 - x0, h = y1 - y0;
  std::vector<char> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  std::vector<Point> best;
  auto index = [&](int x, int y) {
    return static_cast<size_t>(y - y0) * static_cast<size_t>(w) + static_cast<size_t>(x - x0);
  };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (seen[index(x, y)] || !pic.Mark(x, y)) continue;
      std::vector<Point> patch, stack{{x, y}};
      seen[index(x, y)] = 1;
      while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        patch.push_back(p);
        const Point next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (const Point& n : next) {
          if (n.x < x0 || n.y < y0 || n.x >= x1 || n.y >= y1 || seen[index(n.x, n.y)] || !pic.Mark(n.x, n.y)) continue;
          seen[index(n.x, n.y)] = 1;
          stack.push_back(n);
        }
      }
      if (patch.size() > best.size()) best = std::move(patch);
    }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::printf("usage: mark_check SHOT.png CX CY W H right|left|up|down\n");
    return 2;
  }
  Picture pic;
  int channels = 0;
  pic.pixels = stbi_load(argv[1], &pic.width, &pic.height, &channels, 3);
  if (!pic.pixels) return std::printf("FAIL: cannot read %s\n", argv[1]), 1;
  const int cx = std::atoi(argv[2]), cy = std::atoi(argv[3]), bw = std::atoi(argv[4]), bh = std::atoi(argv[5]);
  const std::string direction = argv[6];
  const int x0 = std::max(0, cx - bw / 2), y0 = std::max(0, cy - bh / 2);
  const int x1 = std::min(pic.width, cx + bw / 2), y1 = std::min(pic.height, cy + bh / 2);
  if (x1 <= x0 || y1 <= y0) return std::printf("FAIL: the box lies outside the picture\n"), 1;
  const std::vector<Point> patch = LargestPatch(pic, x0, y0, x1, y1);
  stbi_image_free(pic.pixels);
  // Along: the pixel's distance in DIRECTION (screen y grows downwards); across: perpendicular.
  const bool horizontal = direction == "right" || direction == "left";
  const int sign = direction == "right" || direction == "down" ? 1 : -1;
  auto along = [&](const Point& p) { return sign * (horizontal ? p.x : p.y); };
  auto across = [&](const Point& p) { return horizontal ? p.y : p.x; };
  const size_t least = static_cast<size_t>(std::max(30, bw * bh / 400));
  if (patch.size() < least)
    return std::printf("FAIL: %zu mark pixels in the box, wanted at least %zu\n", patch.size(), least), 1;
  int aMin = along(patch[0]), aMax = aMin;
  for (const Point& p : patch) aMin = std::min(aMin, along(p)), aMax = std::max(aMax, along(p));
  const int third = std::max(1, (aMax - aMin) / 3);
  int headLo = 1 << 30, headHi = -(1 << 30), tailLo = 1 << 30, tailHi = -(1 << 30), wide = 0;
  {
    int lo = 1 << 30, hi = -(1 << 30);
    for (const Point& p : patch) lo = std::min(lo, across(p)), hi = std::max(hi, across(p));
    wide = hi - lo + 1;
  }
  for (const Point& p : patch) {
    if (along(p) >= aMax - third) headLo = std::min(headLo, across(p)), headHi = std::max(headHi, across(p));
    if (along(p) <= aMin + third) tailLo = std::min(tailLo, across(p)), tailHi = std::max(tailHi, across(p));
  }
  const int length = aMax - aMin + 1, head = headHi - headLo + 1, tail = tailHi - tailLo + 1;
  std::printf("mark: %zu px, %d long and %d wide, head end %d px across, tail end %d px across (%s)\n", patch.size(),
              length, wide, head, tail, direction.c_str());
  if (length < wide * 9 / 10) return std::printf("FAIL: the mark is not long along %s\n", direction.c_str()), 1;
  if (head * 10 < tail * 13) return std::printf("FAIL: the mark's wide end is not towards %s\n", direction.c_str()), 1;
  return 0;
}
