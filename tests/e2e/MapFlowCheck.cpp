// Checks what the level-map flow left behind, from the outside:
//   map_flow_check previews MIX.wav FIRST_CLIP SECOND_CLIP
//     MIX: a run that started the first reward's preview, then the second one's about a second
//     later, then stopped the second with its own button. The first preview sounds from its
//     start, whole, until the second starts; from there only the second sounds (the first is
//     gone, not mixed under it), without a gap; after the stop the mix is silent.
//   map_flow_check screens STAGE.png MAP.png PLAY.png X Y
//     The map covers the stage (most pixels change), the current level's disc at (X, Y) is
//     lit yellow, and after play the map is gone again (most pixels change once more).
#include <stb_image.h>

#include <cstdio>
#include <string>

#include "SoundCheck.h"

namespace {

using namespace soundcheck;

// How much of y (from `from`) the mix x holds (from `at`) over n samples: the least-squares gain
// of y in x, 1 where x plays y at full level, near 0 where y is not in x.
double Share(const std::vector<float>& x, long at, const std::vector<float>& y, long from, long n) {
  double xy = 0, yy = 0;
  for (long k = 0; k < n; ++k) {
    xy += static_cast<double>(x[static_cast<size_t>(at + k)]) * y[static_cast<size_t>(from + k)];
    yy += static_cast<double>(y[static_cast<size_t>(from + k)]) * y[static_cast<size_t>(from + k)];
  }
  return yy > 0 ? xy / yy : 0.0;
}

int Previews(char** argv) {
  Audio mix, first, second;
  if (!ReadSound(argv[2], mix) || !ReadSound(argv[3], first) || !ReadSound(argv[4], second)) return 1;
  const long window = kRate / 4;
  const long start = FirstSound(mix.mono, 1e-4f);
  if (start < 0) return std::printf("FAIL: no preview sounded (%zu samples of silence)\n", mix.mono.size()), 1;
  std::printf("the first preview starts at sample %ld\n", start);
  if (BestLag(mix.mono, start, 64, first.mono, window) != start)
    return std::printf("FAIL: what starts there is not the first reward's sound from its start\n"), 1;
  // The second preview begins where the mix stops following the first one.
  long switched = -1;
  for (long at = start + kRate / 2; at + window < static_cast<long>(mix.mono.size()); at += 64) {
    if (Correlation(mix.mono, at, first.mono, 1024, at - start) < 0.9) {
      switched = at;
      break;
    }
  }
  if (switched < 0) return std::printf("FAIL: the first preview never gave way\n"), 1;
  const long second0 = BestLag(mix.mono, switched, 2048, second.mono, window);
  if (second0 < 0)
    return std::printf("FAIL: the mix leaves the first preview at %ld, but not for the second\n", switched), 1;
  std::printf("the second preview starts at sample %ld (%.3f s after the first)\n", second0,
              static_cast<double>(second0 - start) / kRate);
  if (Correlation(mix.mono, start, first.mono, second0 - start - kRate / 100) < 0.98)
    return std::printf("FAIL: the first preview is not whole up to the second one's start\n"), 1;
  // A short fade of the first may overlap the second's first moments; after it, the second alone.
  const long settled = second0 + kRate / 20;
  const double before = Share(mix.mono, start, first.mono, 0, second0 - start - kRate / 100);
  const double after = Share(mix.mono, settled, first.mono, settled - start, kRate / 2);
  const double secondShare = Share(mix.mono, settled, second.mono, settled - second0, kRate / 2);
  std::printf("the first preview's share of the mix: %.3f before the switch, %.3f after; the second's %.3f\n", before,
              after, secondShare);
  if (std::fabs(after) > 0.05 * before) return std::printf("FAIL: the first preview goes on under the second\n"), 1;
  if (secondShare < 0.5 * before) return std::printf("FAIL: the second preview is too faint\n"), 1;
  if (Rms(mix.mono, second0 - kRate / 100, second0 + kRate / 100) < 1e-3)
    return std::printf("FAIL: a gap of silence between the two previews\n"), 1;
  const long last = LastSound(mix.mono, 1e-4f);
  std::printf("the mix is silent from sample %ld (%.3f s after the second preview began) to its end at %zu\n", last + 1,
              static_cast<double>(last + 1 - second0) / kRate, mix.mono.size());
  if (last + kRate / 2 > static_cast<long>(mix.mono.size()))
    return std::printf("FAIL: the second preview was not stopped well before the end\n"), 1;
  if (Correlation(mix.mono, second0, second.mono, last - second0 - kRate / 100) < 0.98)
    return std::printf("FAIL: the second preview is not whole up to its stop\n"), 1;
  std::printf("previews: one at a time, each from its start, and silence after the stop\n");
  return 0;
}

struct Picture {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  ~Picture() { stbi_image_free(px); }
  const unsigned char* At(int x, int y) const {
    return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
  }
};

bool Load(const char* path, Picture& p) {
  int n = 0;
  p.px = stbi_load(path, &p.w, &p.h, &n, 3);
  if (!p.px) std::printf("FAIL: cannot read %s\n", path);
  return p.px != nullptr;
}

// The share of pixels that differ clearly between two screenshots of one size.
double Changed(const Picture& a, const Picture& b) {
  long changed = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const unsigned char *p = a.At(x, y), *q = b.At(x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(p[c]) - int(q[c]));
      changed += d > 30;
    }
  return static_cast<double>(changed) / (static_cast<double>(a.w) * a.h);
}

int Screens(char** argv) {
  Picture stage, map, play;
  if (!Load(argv[2], stage) || !Load(argv[3], map) || !Load(argv[4], play)) return 1;
  if (stage.w != map.w || stage.h != map.h || play.w != map.w || play.h != map.h)
    return std::printf("FAIL: the screenshots differ in size\n"), 1;
  const int cx = std::stoi(argv[5]), cy = std::stoi(argv[6]);
  const double opened = Changed(stage, map), closed = Changed(map, play);
  std::printf("opening the map changed %.0f%% of the picture, play changed %.0f%%\n", opened * 100, closed * 100);
  if (opened < 0.8) return std::printf("FAIL: the map does not cover the stage\n"), 1;
  if (closed < 0.5) return std::printf("FAIL: the map is still there after play\n"), 1;
  int lit = 0, count = 0;
  for (int y = cy - 20; y <= cy + 20; ++y)
    for (int x = cx - 20; x <= cx + 20; ++x) {
      if (x < 0 || y < 0 || x >= map.w || y >= map.h) continue;
      const unsigned char* p = map.At(x, y);
      lit += p[0] > 190 && p[1] > 160 && p[2] < 110;
      ++count;
    }
  std::printf("the current level's disc at (%d, %d): %d of %d pixels yellow\n", cx, cy, lit, count);
  if (lit < count / 3) return std::printf("FAIL: the current level is not lit\n"), 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "previews" && argc == 5) return Previews(argv);
  if (mode == "screens" && argc == 7) return Screens(argv);
  std::printf("usage: map_flow_check previews|screens ...\n");
  return 2;
}
