/*
 * Runs a loop through a feedback delay several times and keeps the last pass. The delay lines and
 * tone filters carry over from pass to pass, so echoes from the loop's end sound at its start and
 * the result repeats without a seam.
 */
#include "music/EchoDelay.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "music/Song.h"

namespace music {

StereoBuffer EchoDelay::ProcessLoop(const StereoBuffer& in, int passes) const {
  StereoBuffer out(in.frames());
  const auto n = static_cast<size_t>(std::llround(settings_.seconds * kSampleRate));
  // A delay that rounds to 0 frames would leave the lines empty and unreadable, and a silent input
  // has no echoes.
  if (n == 0 || in.Peak() == 0.0f) return out;
  std::vector<float> lineL(n, 0.0f), lineR(n, 0.0f);
  const auto fb = static_cast<float>(settings_.feedback);
  const auto a = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * settings_.toneHz / kSampleRate));
  float toneL = 0.0f, toneR = 0.0f;
  size_t pos = 0;
  for (size_t k = 0; k < in.frames() * static_cast<size_t>(passes); ++k) {
    const size_t i = k % in.frames();
    // The slot is read before it is overwritten below, so it holds what was written n frames ago.
    const float dl = lineL[pos], dr = lineR[pos];
    toneL += a * (dl - toneL);
    toneR += a * (dr - toneR);
    // Later passes overwrite earlier ones. The first echo leaves unfiltered; only the feedback
    // path goes through the tone filter.
    out.left()[i] = dl;
    out.right()[i] = dr;
    if (settings_.pingPong) {
      const float mid = 0.5f * (in.left()[i] + in.right()[i]);
      // The mono input enters on the left only and each side feeds the other, so echoes go left,
      // right, left. At feedback 0.35 their levels before filtering are 1, 0.35 and 0.12.
      lineL[pos] = mid + fb * toneR;
      lineR[pos] = fb * toneL;
    } else {
      lineL[pos] = in.left()[i] + fb * toneL;
      lineR[pos] = in.right()[i] + fb * toneR;
    }
    if (++pos == n) pos = 0;
  }
  return out;
}

}  // namespace music
