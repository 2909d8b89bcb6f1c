// Checks frames and layouts of the real game from the outside:
//   frame_check middrag BEFORE.png DURING.png X Y W H X Y W H [X Y W H ...]
//     DURING is a frame in the middle of a drag, BEFORE the same view just before the press.
//     The first box (centre X Y, size W H, screenshot pixels) is the item, whose copy (at most
//     12 px larger on each side) rides under the pointer at X Y; the second is the highlighted
//     cell, located at its base, its box standing on that point; any further ones are places
//     allowed to change (the pressed item on the pad). The copy must show under the pointer,
//     the highlight must show in the cell's box beside the copy, and nothing else may change.
//   frame_check layout LOG WIDTH HEIGHT [NAME ...]
//     LOG holds "locate @NAME X Y W H" lines (only those of the NAMEs given, when any, count:
//     the controls of one screen). Every target lies on the screen,
//     is at least 44 px in both directions (cells: their centre lies on the stage, above the
//     pad) and overlaps no other target of the log, except that a cell may pass behind
//     another cell's box.
//   frame_check covers LOG WIDTH HEIGHT NAME ASPECT
//     The target covers the whole screen and keeps the width-to-height ratio ASPECT.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
  std::string name;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, top, right, bottom (pixels, y down)
  float cx = 0, cy = 0;
  bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
};

Box Centred(const std::string& name, float cx, float cy, float w, float h) {
  return {name, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, cx, cy};
}

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool Load(const char* path) {
    int n = 0;
    unsigned char* data = stbi_load(path, &w, &h, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(data);
    return true;
  }
  bool Changed(const Picture& other, int x, int y) const {
    const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    int most = 0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(rgb[p + c]) - int(other.rgb[p + c])));
    return most > 24;
  }
};

int MidDrag(int argc, char** argv) {
  Picture before, during;
  if (!before.Load(argv[2]) || !during.Load(argv[3]) || before.w != during.w || before.h != during.h)
    return std::printf("FAIL: cannot compare %s and %s\n", argv[2], argv[3]), 1;
  std::vector<Box> boxes;
  for (int i = 4; i + 3 < argc; i += 4)
    boxes.push_back(
        Centred("box", std::stof(argv[i]), std::stof(argv[i + 1]), std::stof(argv[i + 2]), std::stof(argv[i + 3])));
  if (boxes.size() < 2) return std::printf("FAIL: need the copy's and the cell's boxes\n"), 1;
  // A cell is located at its base, where a finger aims: its box stands on that point, and its
  // pedestal, a disc as wide as the box seen from above, lies in front of it.
  const float front = std::max(boxes[1].Height() * 0.1f, boxes[1].Width() * 0.6f);
  boxes[1] = Box{"cell",      boxes[1].x0, boxes[1].cy - boxes[1].Height(), boxes[1].x1, boxes[1].cy + front,
                 boxes[1].cx, boxes[1].cy};
  // The copy may be a little larger than the item it was lifted from.
  Box copy = Centred("copy", boxes[0].cx, boxes[0].cy, boxes[0].Width() + 24.0f, boxes[0].Height() + 24.0f);
  long inCopy = 0, beside = 0, elsewhere = 0, copyArea = 0;
  for (int y = 0; y < before.h; ++y)
    for (int x = 0; x < before.w; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const bool changed = before.Changed(during, x, y);
      if (copy.Contains(fx, fy)) {
        ++copyArea;
        inCopy += changed;
      } else if (boxes[1].Contains(fx, fy)) {
        beside += changed;
      } else if (std::none_of(boxes.begin() + 2, boxes.end(), [&](const Box& b) { return b.Contains(fx, fy); })) {
        elsewhere += changed;
      }
    }
  if (const char* path = std::getenv("FRAME_CHECK_DIFF")) {
    std::vector<unsigned char> out(during.rgb.size());
    for (int y = 0; y < before.h; ++y)
      for (int x = 0; x < before.w; ++x) {
        const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(before.w) + static_cast<size_t>(x)) * 3;
        const bool changed = before.Changed(during, x, y);
        for (size_t c = 0; c < 3; ++c)
          out[p + c] = changed ? (c == 0 ? 255 : 0) : static_cast<unsigned char>(during.rgb[p + c] / 3);
      }
    stbi_write_png(path, before.w, before.h, 3, out.data(), before.w * 3);
  }
  const long frame = static_cast<long>(before.w) * before.h;
  std::printf(
      "changed: %ld px under the pointer (of %ld), %ld px of the cell beside the copy, %ld px elsewhere "
      "(%.2f %% of the frame)\n",
      inCopy, copyArea, beside, elsewhere, 100.0 * static_cast<double>(elsewhere) / static_cast<double>(frame));
  int failures = 0;
  if (inCopy < copyArea / 5) failures += std::printf("FAIL: the dragged copy does not show under the pointer\n") > 0;
  if (beside < 150) failures += std::printf("FAIL: the highlighted cell does not show beside the copy\n") > 0;
  if (elsewhere > frame / 400) failures += std::printf("FAIL: the picture changed away from the pointer\n") > 0;
  return failures ? 1 : 0;
}

bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.5f && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0.5f;
}

bool IsCell(const Box& b) { return b.name.rfind("@Cell", 0) == 0; }

std::vector<Box> ReadLocated(const char* path, const std::vector<std::string>& names) {
  std::ifstream log(path);
  std::vector<Box> boxes;
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream in(line);
    std::string word, name;
    float x, y, w, h;
    if (!(in >> word >> name >> x >> y >> w >> h) || word != "locate") continue;
    if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
    boxes.push_back(Centred(name, x, y, w, h));
  }
  return boxes;
}

int Layout(int argc, char** argv) {
  const float width = std::stof(argv[3]), height = std::stof(argv[4]);
  const std::vector<std::string> names(argv + 5, argv + argc);
  const std::vector<Box> boxes = ReadLocated(argv[2], names);
  if (boxes.empty()) return std::printf("FAIL: no locate lines in %s\n", argv[2]), 1;
  if (!names.empty() && boxes.size() != names.size())
    return std::printf("FAIL: %zu of %zu targets located\n", boxes.size(), names.size()), 1;
  int failures = 0;
  auto fail = [&failures](const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
  };
  for (const Box& b : boxes) {
    if (IsCell(b)) {
      // A cell is a 3D box: the player aims at its centre, which lies on the screen and on no control.
      if (b.cx < 0 || b.cy < 0 || b.cx >= width || b.cy >= height) fail(b.name + " is off the screen");
      for (const Box& other : boxes)
        if (!IsCell(other) && other.Contains(b.cx, b.cy)) fail(b.name + " lies under " + other.name);
      continue;
    }
    if (b.x0 < -0.5f || b.y0 < -0.5f || b.x1 > width + 0.5f || b.y1 > height + 0.5f)
      fail(b.name + " is not wholly on the screen");
    if (b.Width() < 43.5f || b.Height() < 43.5f) fail(b.name + " is smaller than 44 px");
    for (const Box& other : boxes)
      if (&other < &b && !IsCell(other) && Overlap(b, other)) fail(b.name + " overlaps " + other.name);
  }
  // Neighbouring cells stay apart enough to aim at either.
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (IsCell(boxes[i]) && IsCell(boxes[j]) && std::abs(boxes[i].cx - boxes[j].cx) < 44.0f &&
          std::abs(boxes[i].cy - boxes[j].cy) < 44.0f)
        fail(boxes[i].name + " and " + boxes[j].name + " are closer than 44 px");
  std::printf("%zu targets checked on %gx%g: %d fault(s)\n", boxes.size(), width, height, failures);
  return failures ? 1 : 0;
}

int Covers(char** argv) {
  const float width = std::stof(argv[3]), height = std::stof(argv[4]), aspect = std::stof(argv[6]);
  const std::vector<Box> boxes = ReadLocated(argv[2], {argv[5]});
  if (boxes.size() != 1) return std::printf("FAIL: %s was not located\n", argv[5]), 1;
  const Box& b = boxes.front();
  std::printf("%s: %gx%g at (%g, %g) on %gx%g\n", argv[5], b.Width(), b.Height(), b.x0, b.y0, width, height);
  int failures = 0;
  if (b.x0 > 0.5f || b.y0 > 0.5f || b.x1 < width - 0.5f || b.y1 < height - 0.5f)
    failures += std::printf("FAIL: %s leaves part of the screen uncovered\n", argv[5]) > 0;
  if (std::abs(b.Width() / b.Height() - aspect) > aspect * 0.01f)
    failures += std::printf("FAIL: %s is stretched (%g instead of %g)\n", argv[5], b.Width() / b.Height(), aspect) > 0;
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "middrag" && argc >= 12) return MidDrag(argc, argv);
  if (mode == "layout" && argc >= 5) return Layout(argc, argv);
  if (mode == "covers" && argc == 7) return Covers(argv);
  std::printf("usage: frame_check middrag|layout|covers ...\n");
  return 2;
}
