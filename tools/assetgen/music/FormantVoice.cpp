/*
 * Sings syllables by sending a buzzing source and noise through five parallel resonators tuned to
 * vowel formants. Render() picks the syllable from the note's variant and sizes the buffer, then
 * Sing() adds one ensemble member at a time into it. Inside Sing() time 0 is where the vowel
 * starts, so the opening consonant lies at negative times. LeadIn() reports the length of that
 * consonant and has to agree with Render() on the syllable.
 */
#include "music/FormantVoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "music/Oscillator.h"
#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

namespace {
// Centre frequency in Hz, level in decibels and bandwidth in Hz for five resonances. The tables
// are indexed by voice type and then vowel through enum values, so their order must match the
// enums.
struct Formants {
  std::array<double, 5> hz;
  std::array<double, 5> db;
  std::array<double, 5> bw;
};

// Measured formants of sung vowels (a e i o u) for the four voice types.
constexpr std::array<std::array<Formants, 5>, 4> kTable = {{
    {{{{800, 1150, 2900, 3900, 4950}, {0, -6, -32, -20, -50}, {80, 90, 120, 130, 140}},
      {{350, 2000, 2800, 3600, 4950}, {0, -20, -15, -40, -56}, {60, 100, 120, 150, 200}},
      {{270, 2140, 2950, 3900, 4950}, {0, -12, -26, -26, -44}, {60, 90, 100, 120, 120}},
      {{450, 800, 2830, 3800, 4950}, {0, -11, -22, -22, -50}, {70, 80, 100, 130, 135}},
      {{325, 700, 2700, 3800, 4950}, {0, -16, -35, -40, -60}, {50, 60, 170, 180, 200}}}},
    {{{{800, 1150, 2800, 3500, 4950}, {0, -4, -20, -36, -60}, {80, 90, 120, 130, 140}},
      {{400, 1600, 2700, 3300, 4950}, {0, -24, -30, -35, -60}, {60, 80, 120, 150, 200}},
      {{350, 1700, 2700, 3700, 4950}, {0, -20, -30, -36, -60}, {50, 100, 120, 150, 200}},
      {{450, 800, 2830, 3500, 4950}, {0, -9, -16, -28, -55}, {70, 80, 100, 130, 135}},
      {{325, 700, 2530, 3500, 4950}, {0, -12, -30, -40, -64}, {50, 60, 170, 180, 200}}}},
    {{{{650, 1080, 2650, 2900, 3250}, {0, -6, -7, -8, -22}, {80, 90, 120, 130, 140}},
      {{400, 1700, 2600, 3200, 3580}, {0, -14, -12, -14, -20}, {70, 80, 100, 120, 120}},
      {{290, 1870, 2800, 3250, 3540}, {0, -15, -18, -20, -30}, {40, 90, 100, 120, 120}},
      {{400, 800, 2600, 2800, 3000}, {0, -10, -12, -12, -26}, {40, 80, 100, 120, 120}},
      {{350, 600, 2700, 2900, 3300}, {0, -20, -17, -14, -26}, {40, 60, 100, 120, 120}}}},
    {{{{600, 1040, 2250, 2450, 2750}, {0, -7, -9, -9, -20}, {60, 70, 110, 120, 130}},
      {{400, 1620, 2400, 2800, 3100}, {0, -12, -9, -12, -18}, {40, 80, 100, 120, 120}},
      {{250, 1750, 2600, 3050, 3340}, {0, -30, -16, -22, -28}, {60, 90, 100, 120, 120}},
      {{400, 750, 2400, 2600, 2900}, {0, -11, -21, -20, -40}, {40, 80, 100, 120, 120}},
      {{350, 600, 2400, 2675, 2950}, {0, -20, -32, -28, -36}, {40, 80, 100, 120, 120}}}},
}};

// A nasal hum: the mouth closed, the sound through the nose.
constexpr Formants kHum = {{250, 1000, 2200, 3000, 4000}, {0, -30, -40, -50, -60}, {60, 200, 300, 300, 300}};
// The tongue shape of an "l".
constexpr Formants kL = {{360, 1300, 2700, 3300, 4000}, {0, -14, -28, -40, -50}, {60, 120, 150, 200, 200}};

// At x = 0 the result is a and at 1 it is b. Levels are blended in decibels, so loudness glides
// evenly. The callers pass x through Smooth(), which keeps it in range.
Formants Mix(const Formants& a, const Formants& b, double x) {
  Formants m{};
  for (size_t k = 0; k < 5; ++k) {
    m.hz[k] = a.hz[k] + (b.hz[k] - a.hz[k]) * x;
    m.db[k] = a.db[k] + (b.db[k] - a.db[k]) * x;
    m.bw[k] = a.bw[k] + (b.bw[k] - a.bw[k]) * x;
  }
  return m;
}

// Clamps to 0..1 and eases with zero slope at both ends, so glides start and stop without a kink:
// 0.25 becomes 0.156.
double Smooth(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

using Onset = Syllable::Onset;

// How long the consonant sounds before the vowel. Both the reported lead-in and the rendered
// timing come from here, so they cannot drift apart.
double OnsetSeconds(Onset onset) {
  switch (onset) {
    case Onset::None:
      return 0.0;
    case Onset::L:
    case Onset::W:
    case Onset::Y:
      return 0.05;
    case Onset::M:
    case Onset::N:
      return 0.07;
    case Onset::B:
    case Onset::D:
      return 0.025;
    case Onset::T:
    case Onset::K:
      return 0.035;
    case Onset::S:
      return 0.09;
    case Onset::H:
      return 0.06;
  }
  return 0.0;
}
}  // namespace

// Variants wrap around the syllable list: with 5 syllables, variant 7 picks index 2. A caller can
// start the note this much early to put the vowel on the beat.
double FormantVoice::LeadIn(const NoteEvent& note) const {
  if (p_.syllables.empty()) return 0.0;
  const Syllable& s = p_.syllables[static_cast<size_t>(note.variant) % p_.syllables.size()];
  return OnsetSeconds(s.onset);
}

std::vector<float> FormantVoice::Render(const NoteEvent& note) const {
  const Syllable syllable =
      p_.syllables.empty() ? Syllable{} : p_.syllables[static_cast<size_t>(note.variant) % p_.syllables.size()];
  const double lead = OnsetSeconds(syllable.onset);
  // The extra 0.05 seconds leave room for ensemble members who enter late, by up to about 22 ms.
  std::vector<float> out(FramesOf(lead + p_.env.Length(note.seconds) + 0.05));
  for (int member = 0; member < std::max(p_.ensemble, 1); ++member) Sing(note, syllable, member, out);
  // Voices that differ in tuning and timing add up in power, so the sum grows with the square root
  // of their number: four singers are scaled by 0.5.
  const float norm = 1.0f / std::sqrt(static_cast<float>(std::max(p_.ensemble, 1)));
  for (float& s : out) s *= norm;
  return out;
}

// Adds to the buffer and does not clear it, so it must start as zeros.
void FormantVoice::Sing(const NoteEvent& note, const Syllable& syl, int member, std::vector<float>& out) const {
  // Mixing the member into the seed gives each singer different random values, yet the same note
  // renders the same way again.
  Random rng(note.seed * 31 + static_cast<uint64_t>(member) + 7);
  const size_t type = static_cast<size_t>(p_.type);
  const Formants& vowel = kTable[type][static_cast<size_t>(syl.vowel)];
  const Formants& glide = kTable[type][static_cast<size_t>(syl.glideTo)];
  const double lead = OnsetSeconds(syl.onset);
  const int n = std::max(p_.ensemble, 1);
  // Members are spread evenly from -1 to 1: three get -1, 0 and 1. A lone singer gets 0, which
  // also avoids dividing by zero.
  const double spread = n > 1 ? (2.0 * member / (n - 1) - 1.0) : 0.0;
  const double detune = std::pow(2.0, (spread * p_.ensembleCents + 3.0 * rng.Bipolar()) / 1200.0);
  // The first member enters on time to keep the attack sharp; the others trail at random.
  const size_t late = member == 0 ? 0 : FramesOf(0.004 + 0.018 * rng.Uniform());
  const double vibPhase = rng.Uniform();
  const double vibRate = p_.vibratoHz * (1.0 + 0.06 * rng.Bipolar());

  Oscillator glottis(Oscillator::Wave::Saw, rng.Uniform());
  std::array<StateVariableFilter, 5> resonators;
  std::array<double, 5> gains{};
  StateVariableFilter hiss;
  hiss.Set(syl.onset == Onset::S ? 6500.0 : (syl.onset == Onset::K ? 2200.0 : 4500.0), 1.0, kSampleRate);
  double tilt = 0.0;
  // Coefficient of a one-pole low-pass at 900 Hz times brightness, which softens the raw saw
  // before it reaches the resonators.
  const double tiltCoef = 1.0 - std::exp(-2.0 * std::numbers::pi * 900.0 * p_.brightness / kSampleRate);
  double jitter = 0.0;
  double voicedLevel = 0.0, noiseLevel = 0.0;
  double hz = note.hz;

  // A late singer is cut at the end of the buffer, which keeps the writes in bounds.
  for (size_t i = 0; i + late < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate - lead;  // 0 where the vowel starts
    // Retuning filters and converting decibels is costly, so it happens every 32 samples. Sample 0
    // is included, so the filters and gains are set before their first use.
    if (i % 32 == 0) {
      // Formant targets: the onset's shape, into the vowel, gliding to the second vowel over
      // the second half of the note, closing into a hum at the end if asked.
      const double g = Smooth((t - 0.45 * note.seconds) / (0.5 * note.seconds + 1e-3));
      // The glide covers 45% to 95% of the note, or 0.45 to 0.95 seconds of a one-second note.
      Formants f = Mix(vowel, glide, g);
      // Opens from the consonant's start until 60 ms into the vowel, so the mouth is still moving
      // when the vowel begins.
      const double in = Smooth((t + lead) / (lead + 0.06));
      switch (syl.onset) {
        case Onset::L:
          f = Mix(kL, f, in);
          break;
        case Onset::M:
        case Onset::N:
        case Onset::B:
          f = Mix(kHum, f, in);
          break;
        case Onset::W:
          // W starts from the "u" shape, index 4, and Y below from "i", index 2; gliding out of
          // these vowels is what makes the two sounds.
          f = Mix(kTable[type][4], f, in);
          break;
        case Onset::Y:
          f = Mix(kTable[type][2], f, in);
          break;
        case Onset::D: {
          Formants d = f;
          // Only the second formant moves for D; the others already sit at the vowel's values.
          d.hz[1] = 1700;
          f = Mix(d, f, in);
          break;
        }
        default:
          break;
      }
      // Applied last, so it overrides vowel and glide alike. The mouth closes between 60% and 85%
      // of the note.
      if (syl.hummedEnd) f = Mix(f, kHum, Smooth((t - 0.6 * note.seconds) / (0.25 * note.seconds + 1e-3)));
      for (size_t k = 0; k < 5; ++k) {
        const double centre = f.hz[k] * p_.formantShift;
        // The resonance is centre over bandwidth, 800 / 80 = 10 for the first "a". Since the
        // shifted centre is used, formantShift moves the peaks and keeps their width in Hz.
        resonators[k].Set(centre, centre / f.bw[k], kSampleRate);
        gains[k] = std::pow(10.0, f.db[k] / 20.0);
      }
      // How much voice and how much noise the onset lets through.
      double voiced = 1.0, noise = 0.0;
      // Negative time is the consonant; from 0 on, the defaults of full voice and no noise apply.
      if (t < 0.0) {
        switch (syl.onset) {
          case Onset::T:
          case Onset::K:
            voiced = 0.0;
            noise = 0.8;
            break;
          case Onset::S:
            voiced = 0.0;
            noise = 0.5;
            break;
          case Onset::H:
            voiced = 0.1;
            noise = 0.6;
            break;
          case Onset::B:
          case Onset::D:
            voiced = 0.25;
            noise = 0.0;
            break;
          case Onset::M:
          case Onset::N:
            voiced = 0.6;
            noise = 0.0;
            break;
          default:
            voiced = 0.7;
            noise = 0.0;
            break;
        }
      } else if (t < 0.008 && (syl.onset == Onset::B || syl.onset == Onset::D)) {
        noise = 0.5;  // the release burst of a stop
      }
      voicedLevel = voiced;
      noiseLevel = noise;
      // A slowly drifting random value that is pulled back towards 0. It bends the pitch by at
      // most about 8 cents below.
      jitter = 0.97 * jitter + 0.03 * rng.Bipolar();
    }
    if (i % 16 == 0) {
      const double tv = std::max(t, 0.0);
      // Vibrato waits for its delay and then grows over 0.3 seconds. Holding time at 0 during the
      // consonant keeps its phase still until the vowel.
      const double vib = p_.vibratoCents * Smooth((tv - p_.vibratoDelay) / 0.3) * Sine(vibRate * tv + vibPhase);
      hz = note.hz * detune * std::exp2((vib + 8.0 * jitter) / 1200.0);
    }
    const double pulse = glottis.Next(hz, kSampleRate);
    tilt += tiltCoef * (pulse - tilt);
    const double noise = rng.Bipolar();
    // Breath noise swells with the size of the pulse, so it blends with the voice and does not
    // sound like a separate hiss.
    const double breath = p_.breath * noise * (0.5 + 0.5 * std::fabs(pulse));
    // At whisper 0 the noise outside the breath is only 0.05 * 0.6 = 0.03; at whisper 1 the tone
    // is gone and noise at 0.63 drives the same resonators, so the vowel stays readable.
    const double source =
        (1.0 - p_.whisper) * voicedLevel * (tilt + breath) + (p_.whisper * voicedLevel + 0.05) * noise * 0.6;
    double sung = 0.0;
    for (size_t k = 0; k < 5; ++k) sung += gains[k] * resonators[k].Band(static_cast<float>(source));
    // Consonant noise bypasses the vowel resonators and keeps its own colour.
    const double consonant = noiseLevel * hiss.Band(static_cast<float>(noise));
    // A voiced consonant hands its level on to the vowel, so the attack does not dip.
    const bool unvoiced = syl.onset == Onset::T || syl.onset == Onset::K || syl.onset == Onset::S;
    // 0.6 matches the level the consonant's ramp ends on, so the two envelopes meet at time 0;
    // changing one means changing the other.
    const double carried = lead > 0.0 && !unvoiced ? 0.6 : 0.0;
    // The vowel takes the larger of its own envelope and the carried level, which fades out over
    // the attack while the envelope rises from 0.
    double env = t < 0.0 ? Smooth((t + lead) / (lead + 1e-4)) * 0.6
                         : std::max(p_.env.At(t, note.seconds), carried * (1.0 - Smooth(t / p_.env.attack)));
    // T and K are a burst at the very start that decays in 12 ms, leaving a near-silent gap before
    // the vowel. S keeps the rising ramp.
    if (t < 0.0 && unvoiced && syl.onset != Onset::S) env = std::exp(-(t + lead) / 0.012);
    out[i + late] += static_cast<float>(note.velocity * env * (sung * 3.0 + consonant));
  }
}

}  // namespace music
