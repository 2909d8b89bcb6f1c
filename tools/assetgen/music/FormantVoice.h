#pragma once

#include <vector>

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

enum class Vowel { A, E, I, O, U };
enum class VoiceType { Soprano, Alto, Tenor, Bass };

// What one sung note says: an optional consonant, a vowel, and the vowel it glides to (a
// diphthong, "ai", "ou"), optionally closed with a hum ("bom", "doon").
struct Syllable {
  enum class Onset { None, L, M, N, B, D, T, K, S, H, W, Y };
  Onset onset = Onset::None;
  Vowel vowel = Vowel::A;
  Vowel glideTo = Vowel::A;
  bool hummedEnd = false;
};

// A singing voice by formant synthesis: a glottal pulse train (a band-limited saw, tilted
// down like a real voice, with vibrato and slight jitter) feeds five resonators tuned to the
// formants of the vowel. Consonants are short noise bursts and formant glides; `ensemble`
// sings each note with several slightly detuned, slightly late voices (a small choir).
class FormantVoice : public Instrument {
 public:
  struct Params {
    VoiceType type = VoiceType::Soprano;
    std::vector<Syllable> syllables = {{}};  // the note's variant picks one
    Envelope env{0.04, 0.2, 0.85, 0.12};
    int ensemble = 1;
    double ensembleCents = 10.0;
    double vibratoHz = 5.3;
    double vibratoCents = 25.0;
    double vibratoDelay = 0.18;
    double breath = 0.08;       // aspiration noise in the voice
    double formantShift = 1.0;  // below 1: a bigger, darker throat
    double brightness = 1.0;    // source tilt: above 1 brighter
    double whisper = 0.0;       // 0 sung .. 1 whispered
  };
  explicit FormantVoice(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;
  double LeadIn(const NoteEvent& note) const override;

 private:
  void Sing(const NoteEvent& note, const Syllable& syllable, int member, std::vector<float>& out) const;
  Params p_;
};

}  // namespace music
