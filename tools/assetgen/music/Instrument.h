#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace music {

// One note as an instrument sees it.
struct NoteEvent {
  double hz = 440.0;      // pitch (unpitched instruments ignore it)
  double seconds = 0.1;   // gate length
  float velocity = 1.0f;  // 0..1
  int variant = 0;        // which drum piece, which syllable
  uint64_t seed = 1;      // for noise and small random variation, fixed per note
};

// Something that turns a note into sound: a mono signal starting `LeadIn` seconds before the
// note's time (a sung consonant comes before its beat), tail included.
class Instrument {
 public:
  virtual ~Instrument() = default;
  virtual std::vector<float> Render(const NoteEvent& note) const = 0;
  virtual double LeadIn(const NoteEvent&) const { return 0.0; }
};

// Frames of `seconds` at the song's sample rate.
size_t FramesOf(double seconds);
// Fades the last `seconds` out with a raised cosine, so a cut-off tail never clicks.
void FadeTail(std::vector<float>& x, double seconds);
// Reduces sample rate (hold every `hold` samples) and bit depth: the sound of cheap chips.
void Crush(std::vector<float>& x, int hold, int bits);

}  // namespace music
