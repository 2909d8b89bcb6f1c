// Checks the mix the game captured in the browser, where two characters were placed by hand at
// moments nobody controls:
//   web_mix_check pair MIX.wav FIRST_CLIP SECOND_CLIP BAR_SAMPLES
// The first character sings from its drop on, its clip started again every BAR_SAMPLES to the
// sample; the second one joins on one of those bar starts, exactly; and from the first start on
// the mix is nothing but the two clips (held to 16 bits, as the game holds them) started on
// their bars: no gap, click or overlap at any join. Prints the offset of the second
// character's start from the nearest bar start of the first (0 when they agree).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SoundCheck.h"

namespace {

using namespace soundcheck;

// How far a sample of the mix may be from the two clips: a 16-bit step of rounding in each of
// the two clips' decodes.
constexpr double kDecoderSteps = 2.0;

// `clip` started at `start`, `start + bar`, ... up to `end`, added into `out`.
void AddTiled(std::vector<double>& out, const std::vector<float>& clip, long start, long bar, long end) {
  const long length = static_cast<long>(clip.size());
  for (long at = start; at < end; at += bar)
    for (long i = 0; i < length && at + i < end; ++i)
      if (at + i >= 0) out[static_cast<size_t>(at + i)] += clip[static_cast<size_t>(i)];
}

int Pair(char** argv) {
  Audio mix, first, second;
  if (!ReadSound(argv[2], mix) || !ReadSound(argv[3], first, true) || !ReadSound(argv[4], second, true)) return 1;
  const long bar = std::stol(argv[5]);
  const long s = FirstSound(mix.mono, 1e-6f);
  const long c = FirstSound(first.mono, 1e-6f);
  if (s < 0 || c < 0) return std::printf("FAIL: the mix or the first clip is silent\n"), 1;
  const long start = s - c;
  const long end = static_cast<long>(mix.mono.size());
  const long bars = (end - start) / bar;
  std::printf("first character starts at sample %ld; %ld whole bars of %ld samples follow\n", start, bars, bar);
  if (bars < 3) return std::printf("FAIL: fewer than three bars were captured\n"), 1;

  // What is left once the first character, started on every bar, is taken out is the second
  // one from its first bar (a first character off its bars leaves sound at its own restart,
  // where the second one's clip is not found).
  std::vector<double> want(static_cast<size_t>(end), 0.0);
  AddTiled(want, first.mono, start, bar, end);
  std::vector<float> rest(static_cast<size_t>(end));
  for (long i = 0; i < end; ++i)
    rest[static_cast<size_t>(i)] = static_cast<float>(mix.mono[static_cast<size_t>(i)] - want[static_cast<size_t>(i)]);
  const long heard = FirstSound(rest, 1e-4f, start);
  if (heard < 0) return std::printf("FAIL: the second character never sounded\n"), 1;
  const long c2 = FirstSound(second.mono, 1e-4f);
  const long guess = heard - c2;
  const long joined = BestLag(rest, guess, 2000, second.mono, 8192);
  if (joined < 0) return std::printf("FAIL: the second character's clip is not found in the mix\n"), 1;
  const long nearest = start + std::lround(static_cast<double>(joined - start) / static_cast<double>(bar)) * bar;
  std::printf("second character starts at sample %ld, %ld from the first one's bar start at %ld\n", joined,
              joined - nearest, nearest);
  if (joined != nearest)
    return std::printf("FAIL: the second character did not start on a bar start of the first\n"), 1;
  if (nearest + bar > start + bars * bar)
    return std::printf("FAIL: less than one bar of the two together was captured\n"), 1;

  // Sample for sample, over every whole bar: the two clips and nothing else. The page decodes
  // the clips with its own build of the decoder (another maths library), which puts a few
  // samples on the neighbouring 16-bit step; a gap, a click or an overlap at a join is the
  // clip's whole level off, hundreds of steps.
  const long last = start + bars * bar;
  AddTiled(want, second.mono, joined, bar, last);
  double worst = 0.0;
  long worstAt = start, rounded = 0;
  for (long i = start; i < last; ++i) {
    const double d = std::fabs(mix.mono[static_cast<size_t>(i)] - want[static_cast<size_t>(i)]);
    if (d > 1e-5) ++rounded;
    if (d > worst) {
      worst = d;
      worstAt = i;
    }
  }
  std::printf(
      "largest difference from the two clips on their bars: %.3g (%.2f 16-bit steps) at sample %ld; "
      "%ld of %ld samples off\n",
      worst, worst * 32768.0, worstAt, rounded, last - start);
  if (worst > kDecoderSteps / 32768.0 + 1e-6)
    return std::printf("FAIL: the mix is not the two clips started on their bars (gap, click or overlap)\n"), 1;
  std::printf("pair: both characters start on the same bar sample, %ld bars checked\n", bars);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pair" && argc == 6) return Pair(argv);
  std::printf("usage: web_mix_check pair MIX.wav FIRST_CLIP SECOND_CLIP BAR_SAMPLES\n");
  return 2;
}
