/*
 * Each voice loop is built the same way: Voice makes a design with the side's shared effects, a
 * Score collects notes by scale degree, Singer makes the voice parameters, and Sung joins voice
 * and notes into a track. The loop functions adjust the parameters between Singer and Sung,
 * because Singer writes the scary side's settings and would overwrite earlier changes. A note's
 * variant picks an entry of the voice's syllable list, so the score and the list must agree on
 * order. Both sides sing the same notes; syllables, timbre and effects tell them apart.
 */
#include "music/VoiceLoops.h"

#include <array>
#include <memory>

#include "music/FormantVoice.h"
#include "music/Score.h"

namespace music {

namespace {
using Onset = Syllable::Onset;

// Returns a design without tracks; each caller pushes its own. Any side other than Cute gets the
// scary settings.
LoopDesign Voice(Side side, std::string kind, Role role, const char* instrument) {
  LoopDesign d;
  d.kind = std::move(kind);
  d.side = side;
  d.role = role;
  d.instrument = instrument;
  d.reverb = side == Side::Cute ? ReverbSettings{0.6, 0.45, 0.02, 1.0} : ReverbSettings{0.92, 0.3, 0.04, 1.0};
  // The echo times are given in beats and turned into seconds here, so they follow the tempo of
  // the side's song. At 0.5 seconds per beat the cute echo would come after 0.375 seconds and the
  // scary one after 0.75.
  const double beat = Song::For(side).secondsPerBeat();
  d.echo =
      side == Side::Cute ? EchoSettings{0.75 * beat, 0.25, 3500.0, true} : EchoSettings{1.5 * beat, 0.4, 2000.0, true};
  return d;
}

// The cute voice sings; the scary one is the same singer gone ghostly: a darker, bigger throat,
// breath in the tone, a slower and wider vibrato.
FormantVoice::Params Singer(Side side, VoiceType type, std::vector<Syllable> syllables) {
  FormantVoice::Params p;
  p.type = type;
  p.syllables = std::move(syllables);
  // The cute side keeps the defaults of Params. Callers may still replace these values afterwards,
  // as TanLoop does with formantShift and GreenLoop with whisper.
  if (side == Side::Scary) {
    p.formantShift = 0.9;
    p.whisper = 0.25;
    p.breath = 0.15;
    p.vibratoHz = 4.6;
    p.vibratoCents = 40.0;
    p.brightness = 0.7;
  }
  return p;
}

Track Sung(FormantVoice::Params p, std::vector<Note> notes, float gain, float pan, Side side, float reverb,
           float echo) {
  const bool cute = side == Side::Cute;
  // The values follow the order of Track's fields. The bare true is pitched, which makes the notes
  // take part in the harmony.
  return {std::make_shared<FormantVoice>(std::move(p)),
          std::move(notes),
          true,
          gain,
          pan,
          cute ? reverb : reverb * 2.0f,
          cute ? echo : echo * 1.5f};
}
}  // namespace

LoopDesign WhiteLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Voice(side, "White", Role::Voices, cute ? "small choir singing \"aah-oh\"" : "ghost choir \"ooh\"");
  // Scale degrees of four chords, low to high. No voice moves by more than two degrees from one
  // chord to the next, nor from the last back to the first, so the loop joins smoothly.
  constexpr std::array<std::array<int, 3>, 4> kChoir = {{{2, 4, 7}, {2, 5, 7}, {3, 5, 7}, {1, 4, 6}}};
  Score low(side, 4), high(side, 4);
  // Each chord lasts two beats, so the fourth starts at beat 6 and ends at beat 8 with the loop.
  // The low score holds one note at a time, the high score two.
  for (int c = 0; c < 4; ++c) {
    const auto& chord = kChoir[static_cast<size_t>(c)];
    low.Add(2.0 * c, 2.0, chord[0], 0.8f, 0, -0.3f);
    high.Add(2.0 * c, 2.0, chord[1], 0.8f, 0, 0.1f).Add(2.0 * c, 2.0, chord[2], 0.75f, 0, 0.35f);
  }
  // The list has a single syllable, which is why every note above uses variant 0.
  const Syllable ah = cute ? Syllable{Onset::None, Vowel::A, Vowel::O} : Syllable{Onset::None, Vowel::U, Vowel::O};
  FormantVoice::Params alto = Singer(side, VoiceType::Alto, {ah});
  FormantVoice::Params soprano = Singer(side, VoiceType::Soprano, {ah});
  // Pointers are needed here: a loop over the two objects in braces would go over copies and leave
  // alto and soprano unchanged.
  for (FormantVoice::Params* p : {&alto, &soprano}) {
    p->ensemble = 3;
    p->ensembleCents = cute ? 9.0 : 18.0;
    p->env = cute ? Envelope{0.18, 0.4, 0.85, 0.35} : Envelope{0.4, 0.6, 0.8, 0.8};
  }
  d.tracks.push_back(Sung(alto, low.Take(), 1.0f, 0.0f, side, 0.3f, 0.0f));
  d.tracks.push_back(Sung(soprano, high.Take(), 0.8f, 0.0f, side, 0.3f, 0.0f));
  return d;
}

LoopDesign PinkLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Voice(side, "Pink", Role::Voices, cute ? "lead soprano singing \"la la\"" : "wailing ghost soprano");
  // Answers the hook (Sun) in the second half of each bar.
  enum { LA = 0, LI = 1, DA = 2 };
  Score s(side, 5);
  // The last note of each phrase is 0.45 beats long, so the phrases end at 3.95 and 7.95, just
  // short of the next bar and of the loop's end.
  s.Add(2, 0.5, 2, 1.0f, LA).Add(2.5, 0.5, 4, 0.9f, LA).Add(3, 0.5, 2, 0.9f, LI).Add(3.5, 0.45, 0, 0.8f, DA);
  s.Add(6.5, 0.5, 6, 0.9f, LA).Add(7, 0.5, 4, 1.0f, LA).Add(7.5, 0.45, 1, 0.8f, DA);
  // Entries stand in the order LA, LI, DA. The scary list needs three entries too, because the
  // same score indexes it: a note marked LA is then sung with W and a vowel gliding from U to O.
  std::vector<Syllable> words =
      cute ? std::vector<Syllable>{{Onset::L, Vowel::A, Vowel::A},
                                   {Onset::L, Vowel::I, Vowel::I},
                                   {Onset::D, Vowel::A, Vowel::A}}
           : std::vector<Syllable>{
                 {Onset::W, Vowel::U, Vowel::O}, {Onset::W, Vowel::O, Vowel::U}, {Onset::None, Vowel::U, Vowel::U}};
  FormantVoice::Params p = Singer(side, VoiceType::Soprano, words);
  // Set for both sides, so the scary value 0.8 replaces the 0.7 from Singer.
  p.brightness = cute ? 1.2 : 0.8;
  p.env = cute ? Envelope{0.03, 0.2, 0.85, 0.1} : Envelope{0.08, 0.3, 0.8, 0.3};
  d.tracks.push_back(Sung(p, s.Take(), 1.0f, -0.1f, side, 0.25f, 0.2f));
  return d;
}

LoopDesign OrangeLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Voice(side, "Orange", Role::Voices, cute ? "scat alto \"ba da doo\"" : "muttering scat \"bo do\"");
  enum { BA = 0, DA = 1, DOO = 2 };
  Score s(side, 4);
  // The second bar repeats the first one's rhythm, syllables and velocities four beats later; only
  // the degrees change. A rhythm edit has to be made in both bars to keep them alike.
  s.Add(0, 0.25, 4, 1.0f, BA).Add(0.5, 0.25, 4, 0.8f, BA).Add(0.75, 0.5, 5, 0.9f, DA).Add(1.5, 0.25, 4, 0.8f, BA);
  s.Add(2, 0.75, 2, 1.0f, DOO).Add(3, 0.25, 0, 0.8f, BA).Add(3.5, 0.25, 2, 0.8f, DA);
  s.Add(4, 0.25, 5, 1.0f, BA).Add(4.5, 0.25, 5, 0.8f, BA).Add(4.75, 0.5, 7, 0.9f, DA).Add(5.5, 0.25, 5, 0.8f, BA);
  s.Add(6, 0.75, 4, 1.0f, DOO).Add(7, 0.25, 6, 0.8f, BA).Add(7.5, 0.25, 4, 0.8f, DA);
  std::vector<Syllable> words =
      cute ? std::vector<Syllable>{{Onset::B, Vowel::A, Vowel::A},
                                   {Onset::D, Vowel::A, Vowel::A},
                                   {Onset::D, Vowel::U, Vowel::U}}
           : std::vector<Syllable>{
                 {Onset::B, Vowel::O, Vowel::O}, {Onset::D, Vowel::O, Vowel::U}, {Onset::D, Vowel::U, Vowel::U, true}};
  FormantVoice::Params p = Singer(side, VoiceType::Alto, words);
  p.vibratoCents = cute ? 10.0 : 30.0;
  p.env = {0.015, 0.12, 0.7, 0.06};
  d.tracks.push_back(Sung(p, s.Take(), 1.0f, 0.2f, side, 0.15f, 0.1f));
  return d;
}

LoopDesign TanLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Voice(side, "Tan", Role::Voices, cute ? "bass voice \"bom ba bom\"" : "monk's low chant \"dum\"");
  enum { BOM = 0, BA = 1 };
  // Degrees relative to the score's octave; negative ones lie below it.
  constexpr int kLowRoots[4] = {0, -2, -4, -3};
  Score s(side, 3);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    const int r = kLowRoots[c];
    // Every chord uses the same figure on its root. For c = 1 the root is -2 and the notes are
    // degrees -2, 2 and 5 at beats 2, 3 and 3.5; the last ends at 3.9, just before the next root
    // at 4.
    s.Add(at, 0.75, r, 1.0f, BOM).Add(at + 1.0, 0.25, r + 4, 0.7f, BA).Add(at + 1.5, 0.4, r + 7, 0.8f, BOM);
  }
  std::vector<Syllable> words =
      cute ? std::vector<Syllable>{{Onset::B, Vowel::O, Vowel::O, true}, {Onset::B, Vowel::A, Vowel::A}}
           : std::vector<Syllable>{{Onset::D, Vowel::U, Vowel::U, true}, {Onset::D, Vowel::O, Vowel::O}};
  FormantVoice::Params p = Singer(side, VoiceType::Bass, words);
  p.vibratoCents = cute ? 8.0 : 15.0;
  p.env = {0.02, 0.2, 0.75, 0.08};
  // Goes below the 0.9 that Singer gives scary voices, for a still bigger throat.
  if (!cute) p.formantShift = 0.85;
  d.tracks.push_back(Sung(p, s.Take(), 1.0f, 0.0f, side, 0.1f, 0.0f));
  return d;
}

LoopDesign GreenLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d =
      Voice(side, "Green", Role::Voices, cute ? "tenor chant \"hey hey, oh\"" : "whispered chant \"hey, oh\"");
  enum { HEY = 0, OH = 1, OHI = 2 };
  Score s(side, 3);
  s.Add(1.0, 0.4, 7, 1.0f, HEY).Add(1.5, 0.4, 7, 0.9f, HEY).Add(3.0, 0.8, 9, 1.0f, OH);
  // The second bar splits the long OH of the first into two short notes and ends on degree 11, the
  // highest of the chant and the only one sung as OHI.
  s.Add(5.0, 0.4, 10, 1.0f, HEY).Add(5.5, 0.4, 10, 0.9f, HEY).Add(7.0, 0.4, 8, 0.9f, OH).Add(7.5, 0.4, 11, 1.0f, OHI);
  // Both sides share these words; the scary chant differs through Singer's settings, the larger
  // ensemble and the extra whisper.
  const std::vector<Syllable> words = {
      {Onset::H, Vowel::E, Vowel::I}, {Onset::None, Vowel::O, Vowel::U}, {Onset::None, Vowel::O, Vowel::I}};
  FormantVoice::Params p = Singer(side, VoiceType::Tenor, words);
  p.ensemble = cute ? 2 : 3;
  p.vibratoCents = 12.0;
  p.env = {0.02, 0.15, 0.8, 0.08};
  if (!cute) p.whisper = 0.45;
  d.tracks.push_back(Sung(p, s.Take(), 1.0f, -0.2f, side, 0.2f, 0.15f));
  return d;
}

LoopDesign RecordLoop(Side side, int number) {
  const bool cute = side == Side::Cute;
  struct Phrase {
    const char* words;
    VoiceType type;
    int octave;
    std::vector<Syllable> syllables;
    std::vector<Note> notes;  // pitch holds the degree here
  };
  // A note that needs a variant must also spell out its velocity, since the fields are filled in
  // order: {3, 1.0, 7, 1.0f, 1} is beat 3, one beat long, degree 7, full velocity, second
  // syllable.
  const std::array<Phrase, 8> phrases = {{
      {"la la laa", VoiceType::Soprano, 5, {{Onset::L, Vowel::A, Vowel::A}}, {{0, 0.5, 4}, {0.5, 0.5, 2}, {1, 1.0, 0}}},
      {"oo-wah",
       VoiceType::Alto,
       4,
       {{Onset::None, Vowel::U, Vowel::U}, {Onset::W, Vowel::A, Vowel::A}},
       {{2, 1.0, 5}, {3, 1.0, 7, 1.0f, 1}}},
      {"do be doo",
       VoiceType::Tenor,
       3,
       {{Onset::D, Vowel::O, Vowel::U}, {Onset::B, Vowel::I, Vowel::I}},
       {{4, 0.5, 7}, {4.5, 0.5, 8, 1.0f, 1}, {5, 1.0, 10}}},
      {"yeah", VoiceType::Bass, 3, {{Onset::Y, Vowel::E, Vowel::A}}, {{6, 1.5, 4}}},
      {"hey, ho",
       VoiceType::Tenor,
       3,
       {{Onset::H, Vowel::E, Vowel::I}, {Onset::H, Vowel::O, Vowel::U}},
       {{0, 0.5, 4}, {4, 1.0, 5, 1.0f, 1}}},
      {"mm-hm",
       VoiceType::Alto,
       4,
       {{Onset::M, Vowel::U, Vowel::U, true}, {Onset::H, Vowel::U, Vowel::U, true}},
       {{1, 0.5, 2}, {1.5, 0.5, 4, 1.0f, 1}}},
      {"aah, aah", VoiceType::Soprano, 5, {{Onset::None, Vowel::A, Vowel::O}}, {{4, 1.5, 0}, {6, 1.5, 1}}},
      {"ba da ba bap",
       VoiceType::Alto,
       4,
       {{Onset::B, Vowel::A, Vowel::A}, {Onset::D, Vowel::A, Vowel::A}},
       {{6, 0.25, 4}, {6.25, 0.25, 6, 1.0f, 1}, {6.5, 0.5, 8}, {7, 0.5, 4, 1.0f, 1}}},
  }};
  // Numbers start at 1, and 9 would reuse the first phrase. A number below 1 is not allowed: 0
  // gives -1, which the cast turns into a huge index.
  const Phrase& phrase = phrases[static_cast<size_t>((number - 1) % 8)];
  LoopDesign d = Voice(side, "Record" + std::to_string(number), Role::Phrases, "");
  // The description depends on the chosen phrase, so it is filled in after Voice has run with an
  // empty one.
  d.instrument = std::string(cute ? "sung phrase \"" : "whispered phrase \"") + phrase.words + "\"";
  Score s(side, phrase.octave);
  for (const Note& n : phrase.notes) s.Add(n.beat, n.length, n.pitch, n.velocity, n.variant, 0.0f);
  FormantVoice::Params p = Singer(side, phrase.type, phrase.syllables);
  p.env = {0.03, 0.2, 0.8, 0.12};
  // The pan cycles with the number so that neighbouring records sit apart: 1 is in the centre, 2
  // at 0.15 and 3 at -0.15.
  d.tracks.push_back(Sung(p, s.Take(), 1.0f, 0.15f * static_cast<float>((number % 3) - 1), side, 0.25f, 0.2f));
  return d;
}

}  // namespace music
