// Checks what the stage flow left behind, from the outside:
//   stage_flow_check bars ONE.wav TWO.wav FIRST_CLIP SECOND_CLIP BAR_SECONDS
//     ONE: a run where one character was placed; TWO: the same run with a second character
//     placed during the first bar. The first character restarts one bar (plus at most a frame)
//     after it began, and the second one's sound starts on exactly that sample.
//   stage_flow_check tiles MIX.wav CLIP BAR_SAMPLES
//     MIX: a run with one character on the stage and nothing else sounding. Every bar start is
//     exactly BAR_SAMPLES after the one before, and the mix is the clip (held to 16 bits, as the
//     game holds it) started at each of them.
//   stage_flow_check song SONG.wav MIX.wav FIRST_CLIP BAR_SAMPLES BARS
//     SONG: a saved song (16-bit PCM, BARS bars); MIX: the run's captured mix. Some BARS bars of
//     the mix, counted from the first character's first bar start, equal the song to the sample.
//   stage_flow_check grows RAW BAR_SECONDS
//     RAW: what SDL's disk driver wrote (float stereo, 44100 Hz). There is sound from the first
//     drop on, and it is louder after the next bar start than before it.
//   stage_flow_check differs EMPTY.png FULL.png X Y [X Y ...]
//     The screenshot with characters differs from the empty stage around every given point.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "SoundCheck.h"

namespace {

using namespace soundcheck;

int Bars(char** argv) {
  Audio one, two, first, second;
  if (!ReadSound(argv[2], one) || !ReadSound(argv[3], two) || !ReadSound(argv[4], first) || !ReadSound(argv[5], second))
    return 1;
  const long bar = std::lround(std::stod(argv[6]) * kRate);
  const long frame = kRate / 60 + 1;
  const long start = FirstSound(one.mono, 1e-5f);
  if (start < 0) return std::printf("FAIL: the one-character run is silent\n"), 1;
  std::printf("first character starts at sample %ld\n", start);
  const long restart = BestLag(one.mono, start + bar + frame / 2, frame, first.mono, 8192);
  if (restart < 0) return std::printf("FAIL: no restart of the first character found near one bar later\n"), 1;
  if (restart - start < bar || restart - start > bar + frame)
    return std::printf("FAIL: the restart came %ld samples after the start, not one bar (%ld) plus at most a frame\n",
                       restart - start, bar),
           1;
  std::vector<float> diff(std::min(one.mono.size(), two.mono.size()));
  for (size_t i = 0; i < diff.size(); ++i) diff[i] = two.mono[i] - one.mono[i];
  const long added = FirstSound(diff, 1e-6f);
  if (added < 0) return std::printf("FAIL: the second character never sounded\n"), 1;
  std::printf("second character's sound begins at sample %ld; restart at %ld\n", added, restart);
  if (added < restart) return std::printf("FAIL: the second character sounded before the bar start\n"), 1;
  const long aligned = BestLag(diff, restart, 64, second.mono, 8192);
  if (aligned != restart)
    return std::printf("FAIL: the second character starts at %ld, not on the restart's sample %ld\n", aligned, restart),
           1;
  std::printf("bars: both characters start on sample %ld, one bar after the first drop\n", restart);
  return 0;
}

// One character's sound, heard at every bar start: finds the first start, then checks that every
// later bar starts exactly `bar` samples after the one before (to the sample) and that the mix
// from the first start on is exactly the clip started at each bar: no gap, click or overlap at
// any join, nothing else sounding.
int Tiles(char** argv) {
  Audio mix, clip;
  if (!ReadSound(argv[2], mix) || !ReadSound(argv[3], clip, true)) return 1;
  const long bar = std::stol(argv[4]);
  const long s = FirstSound(mix.mono, 1e-6f);
  const long c = FirstSound(clip.mono, 1e-6f);
  if (s < 0 || c < 0) return std::printf("FAIL: the mix or the clip is silent\n"), 1;
  const long start = s - c;
  const long bars = (static_cast<long>(mix.mono.size()) - start) / bar;
  std::printf("first bar starts at sample %ld; %ld whole bars of %ld samples follow\n", start, bars, bar);
  if (bars < 3) return std::printf("FAIL: fewer than three bars were captured\n"), 1;
  long previous = start;
  for (long k = 1; k < bars; ++k) {
    const long found = BestLag(mix.mono, start + k * bar, 2000, clip.mono, 8192);
    std::printf("bar %ld starts at sample %ld, %ld after the one before\n", k, found, found - previous);
    if (found - previous != bar)
      return std::printf("FAIL: bar %ld is not %ld samples after bar %ld\n", k, bar, k - 1), 1;
    previous = found;
  }
  const long length = static_cast<long>(clip.mono.size());
  const long end = start + bars * bar;
  double worst = 0.0;
  long worstAt = start;
  for (long i = start; i < end; ++i) {
    double want = 0.0;
    for (long k = std::max(0L, (i - start - length) / bar); k <= (i - start) / bar; ++k) {
      const long at = i - start - k * bar;
      if (at >= 0 && at < length) want += clip.mono[static_cast<size_t>(at)];
    }
    const double d = std::fabs(mix.mono[static_cast<size_t>(i)] - want);
    if (d > worst) {
      worst = d;
      worstAt = i;
    }
  }
  std::printf("largest difference from the clip at every bar start: %.3g at sample %ld\n", worst, worstAt);
  if (worst > 1e-5)
    return std::printf("FAIL: the mix is not the clip started on every bar (gap, click or overlap)\n"), 1;
  return 0;
}

bool ReadStereo(const std::string& path, std::vector<float>& out, long& frames) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f || info.channels != 2 || info.samplerate != kRate) {
    std::printf("cannot read %s as 44100-Hz stereo\n", path.c_str());
    if (f) sf_close(f);
    return false;
  }
  out.resize(static_cast<size_t>(info.frames) * 2);
  sf_readf_float(f, out.data(), info.frames);
  sf_close(f);
  frames = static_cast<long>(info.frames);
  return true;
}

// A saved song against the live mix: the song is BARS bars long and equals, sample for sample on
// both channels (up to the 16-bit rounding), the same bars of the captured mix.
int Song(char** argv) {
  std::vector<float> song, mix;
  long songFrames = 0, mixFrames = 0;
  Audio mono, clip;
  if (!ReadStereo(argv[2], song, songFrames) || !ReadStereo(argv[3], mix, mixFrames) || !ReadSound(argv[3], mono) ||
      !ReadSound(argv[4], clip, true))
    return 1;
  SF_INFO info{};
  if (SNDFILE* f = sf_open(argv[2], SFM_READ, &info)) sf_close(f);
  if ((info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16)
    return std::printf("FAIL: the song is not 16-bit PCM\n"), 1;
  const long bar = std::stol(argv[5]);
  const long bars = std::stol(argv[6]);
  if (songFrames != bars * bar)
    return std::printf("FAIL: the song has %ld frames, not %ld bars of %ld\n", songFrames, bars, bar), 1;
  float peak = 0.0f;
  for (float x : song) peak = std::max(peak, std::fabs(x));
  if (peak < 0.01f) return std::printf("FAIL: the song is silent\n"), 1;
  const long start = FirstSound(mono.mono, 1e-6f) - FirstSound(clip.mono, 1e-6f);
  long matched = -1;
  for (long k = 0; start + (k + bars) * bar <= mixFrames; ++k) {
    const long at = start + k * bar;
    float worst = 0.0f;
    for (long i = 0; i < songFrames * 2; ++i)
      worst = std::max(worst, std::fabs(song[static_cast<size_t>(i)] - mix[static_cast<size_t>(at * 2 + i)]));
    std::printf("bars %ld to %ld of the mix (from sample %ld): largest difference %.3g\n", k, k + bars - 1, at, worst);
    if (worst <= 1.5f / 32768.0f) matched = at;
  }
  if (matched < 0) return std::printf("FAIL: no %ld bars of the mix equal the song\n", bars), 1;
  std::printf("the song is the mix from sample %ld, to the 16-bit rounding\n", matched);
  return 0;
}

int Grows(char** argv) {
  Audio raw;
  if (!ReadRaw(argv[2], raw)) return std::printf("FAIL: cannot read %s\n", argv[2]), 1;
  const long bar = std::lround(std::stod(argv[3]) * kRate);
  const long start = FirstSound(raw.mono, 1e-4f);
  if (start < 0) return std::printf("FAIL: the disk audio is silent (%zu samples)\n", raw.mono.size()), 1;
  const double before = Rms(raw.mono, start + kRate / 5, start + bar - kRate / 5);
  const double after = Rms(raw.mono, start + bar + kRate / 5, start + 2 * bar - kRate / 5);
  std::printf("sound from sample %ld; first bar RMS %.4f, second bar RMS %.4f\n", start, before, after);
  if (!(before > 1e-3)) return std::printf("FAIL: the first bar is silent\n"), 1;
  if (!(after > before * 1.1)) return std::printf("FAIL: the second bar is not louder than the first\n"), 1;
  return 0;
}

int Differs(int argc, char** argv) {
  int w1, h1, w2, h2, n;
  unsigned char* a = stbi_load(argv[2], &w1, &h1, &n, 3);
  unsigned char* b = stbi_load(argv[3], &w2, &h2, &n, 3);
  if (!a || !b || w1 != w2 || h1 != h2) return std::printf("FAIL: cannot compare %s and %s\n", argv[2], argv[3]), 1;
  int failures = 0;
  for (int i = 4; i + 1 < argc; i += 2) {
    const int cx = std::stoi(argv[i]), cy = std::stoi(argv[i + 1]);
    double sum = 0;
    int count = 0;
    // The figure stands above the cell's centre: look at a box over it.
    for (int y = cy - 90; y <= cy + 10; ++y)
      for (int x = cx - 40; x <= cx + 40; ++x) {
        if (x < 0 || y < 0 || x >= w1 || y >= h1) continue;
        const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(w1) + static_cast<size_t>(x)) * 3;
        for (int c = 0; c < 3; ++c)
          sum += std::abs(int(a[p + static_cast<size_t>(c)]) - int(b[p + static_cast<size_t>(c)]));
        ++count;
      }
    const double mean = count ? sum / (count * 3.0) : 0.0;
    std::printf("around (%d, %d): mean difference %.1f\n", cx, cy, mean);
    if (mean < 12.0) ++failures;
  }
  stbi_image_free(a);
  stbi_image_free(b);
  if (failures) return std::printf("FAIL: %d cell(s) look empty\n", failures), 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "bars" && argc == 7) return Bars(argv);
  if (mode == "grows" && argc == 4) return Grows(argv);
  if (mode == "tiles" && argc == 5) return Tiles(argv);
  if (mode == "song" && argc == 7) return Song(argv);
  if (mode == "differs" && argc >= 6) return Differs(argc, argv);
  std::printf("usage: stage_flow_check bars|tiles|song|grows|differs ...\n");
  return 2;
}
