#pragma once

// Reading and comparing the sound the game wrote, for the end-to-end checkers: the mix as one
// mono signal (left + right), where sound begins, and where a clip lines up with it.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace soundcheck {

constexpr int kRate = 44100;

struct Audio {
  std::vector<float> mono;  // left + right
};

// A float sample as the game holds a decoded sound: in 16-bit steps of 1/32768, rounded, the
// ends clamped.
inline float As16Bit(float x) {
  return static_cast<float>(std::lround(std::clamp(x, -1.0f, 32767.0f / 32768.0f) * 32768.0f)) / 32768.0f;
}

// `as16Bit`: the sound as the game holds it once decoded (for a clip the mix is compared with).
inline bool ReadSound(const std::string& path, Audio& out, bool as16Bit = false) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    std::printf("cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  if (as16Bit) std::transform(frames.begin(), frames.end(), frames.begin(), As16Bit);
  out.mono.assign(static_cast<size_t>(info.frames), 0.0f);
  for (sf_count_t i = 0; i < info.frames; ++i)
    for (int c = 0; c < info.channels; ++c)
      out.mono[static_cast<size_t>(i)] +=
          frames[static_cast<size_t>(i) * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
  return true;
}

// What SDL's disk driver wrote: float stereo at 44100 Hz.
inline bool ReadRaw(const std::string& path, Audio& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  float pair[2];
  while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) out.mono.push_back(pair[0] + pair[1]);
  return true;
}

inline long FirstSound(const std::vector<float>& x, float threshold, long from = 0) {
  for (long i = std::max(0L, from); i < static_cast<long>(x.size()); ++i)
    if (std::fabs(x[static_cast<size_t>(i)]) > threshold) return i;
  return -1;
}

inline long LastSound(const std::vector<float>& x, float threshold) {
  for (long i = static_cast<long>(x.size()) - 1; i >= 0; --i)
    if (std::fabs(x[static_cast<size_t>(i)]) > threshold) return i;
  return -1;
}

// Normalised correlation of x from `at` with y from `from`, over n samples.
inline double Correlation(const std::vector<float>& x, long at, const std::vector<float>& y, long n, long from = 0) {
  double xy = 0, xx = 0, yy = 0;
  for (long k = 0; k < n; ++k) {
    const long i = at + k, j = from + k;
    if (i < 0 || i >= static_cast<long>(x.size()) || j >= static_cast<long>(y.size())) return -1;
    const double a = x[static_cast<size_t>(i)], b = y[static_cast<size_t>(j)];
    xy += a * b;
    xx += a * a;
    yy += b * b;
  }
  return (xx > 0 && yy > 0) ? xy / std::sqrt(xx * yy) : -1;
}

// Where, within radius of `around`, the first n samples of y line up best with x; -1 when no
// place correlates above 0.9.
inline long BestLag(const std::vector<float>& x, long around, long radius, const std::vector<float>& y, long n) {
  long best = around;
  double bestValue = -2;
  for (long at = around - radius; at <= around + radius; ++at) {
    const double c = Correlation(x, at, y, n);
    if (c > bestValue) {
      bestValue = c;
      best = at;
    }
  }
  std::printf("  best match at sample %ld (correlation %.4f)\n", best, bestValue);
  return bestValue > 0.9 ? best : -1;
}

inline double Rms(const std::vector<float>& x, long from, long to) {
  double sum = 0;
  long n = 0;
  for (long i = std::max(0L, from); i < std::min(to, static_cast<long>(x.size())); ++i, ++n)
    sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>(i)];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace soundcheck
