// Whether something of one colour lies over controls and labels in a screenshot, from outside:
//   cover_check PNG LOG R G B TOLERANCE MAXSHARE NAME [NAME ...]
// LOG holds "locate @NAME X Y W H" lines (centre, then the size on screen). In each named box,
// the share of pixels within TOLERANCE (per channel, 0-255) of the colour R G B must be at most
// MAXSHARE (0-1): the colour is that of a panel that must not hang over the controls.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  bool found = false;
};

Box Find(const std::string& log, const std::string& name) {
  std::ifstream in(log);
  std::string line;
  Box box;
  const std::string key = "locate @" + name + " ";
  while (std::getline(in, line)) {
    const auto at = line.find(key);
    if (at == std::string::npos) continue;
    std::istringstream fields(line.substr(at + key.size()));
    if (fields >> box.x >> box.y >> box.w >> box.h) box.found = true;
  }
  return box;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 9) {
    std::printf("usage: cover_check PNG LOG R G B TOLERANCE MAXSHARE NAME [NAME ...]\n");
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
  if (!pixels) return std::printf("FAIL: cannot read %s\n", argv[1]), 1;
  const int colour[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  const int tolerance = std::atoi(argv[6]);
  const double maxShare = std::atof(argv[7]);
  int failed = 0;
  for (int i = 8; i < argc; ++i) {
    const Box box = Find(argv[2], argv[i]);
    if (!box.found) {
      std::printf("FAIL: %s was not located\n", argv[i]);
      ++failed;
      continue;
    }
    long inside = 0, matching = 0;
    for (int y = static_cast<int>(box.y - box.h / 2); y < static_cast<int>(box.y + box.h / 2); ++y)
      for (int x = static_cast<int>(box.x - box.w / 2); x < static_cast<int>(box.x + box.w / 2); ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const unsigned char* p =
            pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(int(p[c]) - colour[c]) <= tolerance;
        ++inside;
        matching += near ? 1 : 0;
      }
    if (inside == 0) {
      std::printf("FAIL: %s lies outside the %dx%d picture\n", argv[i], width, height);
      ++failed;
      continue;
    }
    const double share = static_cast<double>(matching) / static_cast<double>(inside);
    const bool ok = share <= maxShare;
    std::printf("%s %s: %.0f%% of its pixels are the covering colour, wanted at most %.0f%%\n", ok ? "ok" : "FAIL",
                argv[i], share * 100.0, maxShare * 100.0);
    failed += ok ? 0 : 1;
  }
  stbi_image_free(pixels);
  return failed == 0 ? 0 : 1;
}
