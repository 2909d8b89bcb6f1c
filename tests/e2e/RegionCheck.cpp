// Compares one rectangle of two screenshots, from the outside:
//   region_check A.png B.png X Y W H MIN MAX [LABEL]
// The mean difference of the pixels (0-255 per channel) inside the rectangle (top-left corner
// X, Y, size W x H, in screenshot pixels) must lie between MIN and MAX: a small MAX says
// "nothing moved there", a MIN says "something a player would see changed there".
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 9) {
    std::printf("usage: region_check A.png B.png X Y W H MIN MAX [LABEL]\n");
    return 2;
  }
  int w1, h1, w2, h2, n;
  unsigned char* a = stbi_load(argv[1], &w1, &h1, &n, 3);
  unsigned char* b = stbi_load(argv[2], &w2, &h2, &n, 3);
  if (!a || !b || w1 != w2 || h1 != h2) return std::printf("FAIL: cannot compare %s and %s\n", argv[1], argv[2]), 1;
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
  const double low = std::atof(argv[7]), high = std::atof(argv[8]);
  const std::string label = argc > 9 ? argv[9] : "region";
  double sum = 0;
  long count = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      if (x < 0 || y < 0 || x >= w1 || y >= h1) continue;
      const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(w1) + static_cast<size_t>(x)) * 3;
      for (int c = 0; c < 3; ++c)
        sum += std::abs(int(a[p + static_cast<size_t>(c)]) - int(b[p + static_cast<size_t>(c)]));
      ++count;
    }
  stbi_image_free(a);
  stbi_image_free(b);
  if (count == 0) return std::printf("FAIL: %s lies outside the %dx%d picture\n", label.c_str(), w1, h1), 1;
  const double mean = sum / (static_cast<double>(count) * 3.0);
  std::printf("%s (%d,%d %dx%d): mean difference %.2f, wanted %.2f to %.2f\n", label.c_str(), x0, y0, w, h, mean, low,
              high);
  return mean >= low && mean <= high ? 0 : 1;
}
