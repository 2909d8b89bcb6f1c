/*
 * Turns a loop into its wet reverb by running each channel through its own delay network and then
 * blending the two results. Eight combs run side by side and their sum passes through four
 * all-passes in turn. Delay contents carry over from one pass to the next, and each pass
 * overwrites the output, so the last one holds the ringing of those before it.
 */
#include "music/Reverb.h"

#include <array>
#include <cstddef>

#include "music/Song.h"

namespace music {

namespace {
constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPasses = {556, 441, 341, 225};
constexpr size_t kSpread = 23;

// One channel, run `passes` times around the loop; the delay lines live in one block of
// memory and are walked with plain indices, which keeps this inner loop fast.
std::vector<float> Channel(const std::vector<float>& in, size_t spread, const ReverbSettings& s, int passes) {
  constexpr size_t kLines = kCombs.size() + kAllPasses.size();
  std::array<size_t, kLines> length{}, base{}, pos{};
  size_t total = 0;
  for (size_t k = 0; k < kLines; ++k) {
    // The same spread lengthens every line of a channel, so the right side's first comb is 1116 +
    // 23 = 1139 samples long.
    length[k] = (k < kCombs.size() ? kCombs[k] : kAllPasses[k - kCombs.size()]) + spread;
    base[k] = total;
    total += length[k];
  }
  std::vector<float> lines(total, 0.0f);
  std::array<float, kCombs.size()> store{};
  // A size of 0 to 1 gives 0.7 to 0.98, and the default 0.75 gives 0.91; the gain has to stay
  // below 1 for the tail to die away.
  const auto feedback = static_cast<float>(0.7 + 0.28 * s.size);
  const auto damp = static_cast<float>(s.damping * 0.4);
  const size_t n = in.size();
  const size_t pre = static_cast<size_t>(s.predelay * kSampleRate) % n;
  std::vector<float> out(n, 0.0f);
  float* line = lines.data();
  for (int pass = 0; pass < passes; ++pass) {
    // Reading starts `pre` frames before the loop's end, so the input arrives late and its last
    // frames wrap to the start. With no predelay, `from` equals n and wraps to 0 at once.
    size_t from = n - pre;
    for (size_t i = 0; i < n; ++i) {
      if (from == n) from = 0;
      const float x = in[from++] * 0.015f;
      float acc = 0.0f;
      for (size_t k = 0; k < kCombs.size(); ++k) {
        float& cell = line[base[k] + pos[k]];
        const float delayed = cell;
        // A one-pole low-pass inside the feedback path: each trip round the comb loses more treble
        // than bass.
        store[k] = delayed * (1.0f - damp) + store[k] * damp;
        cell = x + store[k] * feedback;
        if (++pos[k] == length[k]) pos[k] = 0;
        acc += delayed;
      }
      for (size_t k = kCombs.size(); k < kLines; ++k) {
        float& cell = line[base[k] + pos[k]];
        const float delayed = cell;
        // The cell must be written before acc is replaced, because it stores this stage's input
        // and not its output.
        cell = acc + delayed * 0.5f;
        acc = delayed - acc;
        if (++pos[k] == length[k]) pos[k] = 0;
      }
      out[i] = acc;
    }
  }
  return out;
}
}  // namespace

Reverb::Reverb(const ReverbSettings& settings) : settings_(settings) {}

StereoBuffer Reverb::ProcessLoop(const StereoBuffer& in, int passes) const {
  StereoBuffer out(in.frames());
  // This also catches an empty buffer, whose peak is 0, before Channel takes a remainder by its
  // length.
  if (in.Peak() == 0.0f) return out;  // nothing sent
  const std::vector<float> l = Channel(in.left(), 0, settings_, passes);
  const std::vector<float> r = Channel(in.right(), kSpread, settings_, passes);
  // Width 0 gives w = 0.5, so both sides get the same average; width 1 gives w = 1, and each side
  // keeps only its own channel.
  const auto w = static_cast<float>(0.5 + 0.5 * settings_.width);
  for (size_t i = 0; i < in.frames(); ++i) {
    out.left()[i] = 3.0f * (w * l[i] + (1.0f - w) * r[i]);
    out.right()[i] = 3.0f * (w * r[i] + (1.0f - w) * l[i]);
  }
  return out;
}

}  // namespace music
