// Checks the end of a won sorting level in the mix the game wrote, from the outside:
//   sorting_audio_check fade WAV
// The full containers sing together for a while (their loops are loud), then their sound fades:
// it falls over the last second and dies away to silence without a click (the last 20 ms before
// the silence are quiet next to the song), and silence follows for the rest of the file.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long kRate = 44100;

double Rms(const std::vector<float>& x, long from, long to) {
  double sum = 0;
  long n = 0;
  for (long i = std::max(0L, from); i < std::min(to, static_cast<long>(x.size())); ++i, ++n)
    sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>(i)];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

float Peak(const std::vector<float>& x, long from, long to) {
  float peak = 0.0f;
  for (long i = std::max(0L, from); i < std::min(to, static_cast<long>(x.size())); ++i)
    peak = std::max(peak, std::fabs(x[static_cast<size_t>(i)]));
  return peak;
}

int Fade(const char* path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path, SFM_READ, &info);
  if (!f) return std::printf("FAIL: cannot read %s\n", path), 1;
  std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  std::vector<float> mono(static_cast<size_t>(info.frames), 0.0f);
  for (sf_count_t i = 0; i < info.frames; ++i)
    for (int c = 0; c < info.channels; ++c)
      mono[static_cast<size_t>(i)] +=
          frames[static_cast<size_t>(i) * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
  long end = static_cast<long>(mono.size()) - 1;
  while (end > 0 && std::fabs(mono[static_cast<size_t>(end)]) < 1e-4f) --end;
  if (end <= 3 * kRate) return std::printf("FAIL: the mix is silent or too short\n"), 1;
  const double song = Rms(mono, end - 3 * kRate, end - 3 * kRate / 2);
  const double early = Rms(mono, end - kRate, end - kRate / 2);
  const double late = Rms(mono, end - kRate / 2, end);
  const float songPeak = Peak(mono, end - 3 * kRate, end - 3 * kRate / 2);
  const float tail = Peak(mono, end - kRate / 50, end + 1);
  const double after = static_cast<double>(mono.size() - static_cast<size_t>(end)) / kRate;
  std::printf(
      "sound ends at %.3f s; song RMS %.4f (peak %.3f), fade %.4f then %.4f, last 20 ms peak %.4f, %.2f s "
      "of silence after\n",
      static_cast<double>(end) / kRate, song, songPeak, early, late, tail, after);
  if (song < 0.01) return std::printf("FAIL: the full containers do not sing before the fade\n"), 1;
  if (!(early < song * 0.9 && late < early * 0.5)) return std::printf("FAIL: the sound does not fade out\n"), 1;
  if (tail > songPeak * 0.05f) return std::printf("FAIL: the sound stops with a click, not faded\n"), 1;
  if (after < 0.5) return std::printf("FAIL: no silence after the fade\n"), 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "fade") return Fade(argv[2]);
  std::printf("usage: sorting_audio_check fade WAV\n");
  return 2;
}
