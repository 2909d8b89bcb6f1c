/*
 * Synthesises short mono sounds, each into a new buffer, and layers them with Mix. Chirp, Whoosh
 * and Boop compute their samples here one by one, while Knock and Bell set up an instrument of the
 * music code and render a single note. No state is kept between calls, and noise comes from the
 * seed passed in, so equal arguments give equal sounds.
 */
#include "effects/EffectSynth.h"

#include <algorithm>
#include <cmath>

#include "music/Envelope.h"
#include "music/FmBell.h"
#include "music/Instrument.h"
#include "music/Mallet.h"
#include "music/Oscillator.h"
#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace effects {

using music::kSampleRate;

std::vector<float> EffectSynth::Chirp(double fromHz, double toHz, double glide, double decay, double length) {
  std::vector<float> out(music::FramesOf(length));
  double phase = 0.0;
  // Gliding in the logarithm makes equal times cover equal musical intervals: halfway from 420 to
  // 620 Hz the pitch is about 510, not 520. Both frequencies must be above zero.
  const double ratio = std::log(toHz / fromHz);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = fromHz * std::exp(ratio * std::min(1.0, t / glide));
    // The last factor is a 1 ms rise that keeps the start from clicking.
    out[i] = static_cast<float>(music::Sine(phase) * std::exp(-t / decay) * std::min(1.0, t / 0.001));
    // Phase is summed step by step because the pitch changes; working it out from hz times t would
    // bend the glide.
    phase += hz / kSampleRate;
  }
  music::FadeTail(out, std::min(0.02, length * 0.5));
  return out;
}

std::vector<float> EffectSynth::Whoosh(double fromHz, double toHz, double attack, double length, uint64_t seed) {
  std::vector<float> out(music::FramesOf(length));
  music::Random rng(seed);
  music::StateVariableFilter filter;
  const double ratio = std::log(toHz / fromHz);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    filter.Set(fromHz * std::exp(ratio * t / length), 1.4, kSampleRate);
    // The fall is squared: with attack 0.18 and length 0.35, the level at 0.265 s is 0.25. Attack
    // must be shorter than length for the fall to be reached.
    const double shape = t < attack ? t / attack : std::pow(1.0 - (t - attack) / (length - attack), 2.0);
    out[i] = static_cast<float>(filter.Band(rng.Bipolar()) * shape);
  }
  return out;
}

std::vector<float> EffectSynth::Knock(double hz, double decay, uint64_t seed) {
  music::Mallet::Params params;
  params.ratios = {1.0, 2.76, 5.4};
  params.levels = {1.0, 0.35, 0.1};
  params.decay = decay;
  music::NoteEvent note;
  note.hz = hz;
  note.seed = seed;
  return music::Mallet(params).Render(note);
}

std::vector<float> EffectSynth::Bell(double hz, double decay, double ratio, double index) {
  music::FmBell::Params params;
  params.ratio = ratio;
  params.index = index;
  // The modulation dies away faster than the note, so the strike is bright and the ring grows
  // purer.
  params.indexDecay = decay * 0.3;
  params.decay = decay;
  params.shimmer = 0.15;
  music::NoteEvent note;
  note.hz = hz;
  note.seconds = decay;
  return music::FmBell(params).Render(note);
}

std::vector<float> EffectSynth::Boop(double hz, double length) {
  // The extra 0.05 s leaves room for the envelope's release after length.
  std::vector<float> out(music::FramesOf(length + 0.05));
  music::Oscillator osc(music::Oscillator::Wave::Square);
  music::StateVariableFilter filter;
  filter.Set(hz * 3.0, 0.6, kSampleRate);
  music::Envelope env{0.004, 0.05, 0.6, 0.05};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A small downward bend makes it sound like "nope" rather than a beep.
    const double bend = 1.0 - 0.06 * std::min(1.0, t / length);
    out[i] = static_cast<float>(filter.Low(osc.Next(hz * bend, kSampleRate)) * env.At(t, length));
  }
  music::FadeTail(out, 0.01);
  return out;
}

// Overlapping samples are summed without a limit, so levels can pass 1. Pass a src other than dst,
// since dst may be resized here.
void EffectSynth::Mix(std::vector<float>& dst, const std::vector<float>& src, double at, float gain) {
  const size_t offset = music::FramesOf(at);
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

}  // namespace effects
