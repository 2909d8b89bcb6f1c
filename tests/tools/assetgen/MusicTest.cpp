#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "music/Designs.h"
#include "music/LoopRenderer.h"
#include "music/Loudness.h"
#include "music/Pad.h"
#include "music/Song.h"
#include "music/SoundFile.h"

namespace {

using music::Side;

std::filesystem::path GeneratedFile(Side side, const std::string& kind) {
  return std::filesystem::path(LOOPSTAGE_BINARY_DIR) / "resources" / "Sounds" / std::string(music::SideName(side)) /
         (kind + ".ogg");
}

// The generated loops of one side, decoded once for all cases.
const std::map<std::string, music::StereoBuffer>& Loops(Side side) {
  static std::map<Side, std::map<std::string, music::StereoBuffer>> cache;
  auto& loops = cache[side];
  if (loops.empty()) {
    for (const std::string& kind : music::AllKinds()) {
      if (auto decoded = music::SoundFile::Read(GeneratedFile(side, kind))) loops.emplace(kind, std::move(*decoded));
    }
  }
  return loops;
}

music::Role RoleOf(Side side, const std::string& kind) { return music::DesignLoop(side, kind)->role; }

std::string Name(const testing::TestParamInfo<Side>& info) { return std::string(music::SideName(info.param)); }

class GeneratedLoops : public testing::TestWithParam<Side> {};

// Every kind has a file on both sides, at 44100 Hz in stereo, exactly two bars long: 4.8 s at
// 100 BPM on the cute side, 6.0 s at 80 BPM on the scary side.
TEST_P(GeneratedLoops, EveryKindExistsWithTheExactLoopLength) {
  const size_t expected = GetParam() == Side::Cute ? 211680 : 264600;
  EXPECT_EQ(music::Song::For(GetParam()).loopFrames(), expected);
  for (const std::string& kind : music::AllKinds()) {
    const auto path = GeneratedFile(GetParam(), kind);
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing: build the assets target";
    int rate = 0;
    const auto loop = music::SoundFile::Read(path, &rate);
    ASSERT_TRUE(loop.has_value()) << path;
    EXPECT_EQ(rate, 44100) << kind;
    EXPECT_EQ(loop->frames(), expected) << kind;
  }
}

TEST_P(GeneratedLoops, PeaksStayBelowMinusOneDecibel) {
  const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
  ASSERT_EQ(Loops(GetParam()).size(), music::AllKinds().size());
  for (const auto& [kind, loop] : Loops(GetParam())) {
    EXPECT_LE(loop.Peak(), ceiling) << kind;
    EXPECT_GT(loop.Peak(), 0.05f) << kind << " is nearly silent";
  }
}

// Any two loops of a side played together at a bar start do not clip.
TEST_P(GeneratedLoops, EveryPairMixedTogetherStaysBelowFullScale) {
  const auto& loops = Loops(GetParam());
  ASSERT_EQ(loops.size(), music::AllKinds().size());
  for (auto a = loops.begin(); a != loops.end(); ++a) {
    for (auto b = std::next(a); b != loops.end(); ++b) {
      if (a->second.Peak() + b->second.Peak() < 1.0f) continue;  // cannot clip
      float peak = 0.0f;
      for (size_t i = 0; i < a->second.frames(); ++i) {
        peak = std::max({peak, std::fabs(a->second.left()[i] + b->second.left()[i]),
                         std::fabs(a->second.right()[i] + b->second.right()[i])});
      }
      EXPECT_LT(peak, 1.0f) << a->first << " + " << b->first;
    }
  }
}

// Any eight of the twenty playable loops of a side started together stay below full scale:
// at every sample, the eight largest values of one sign summed are the worst any eight loops
// can reach there.
TEST_P(GeneratedLoops, AnyEightPlayableLoopsTogetherStayBelowFullScale) {
  const auto& loops = Loops(GetParam());
  std::vector<const music::StereoBuffer*> playable;
  for (const std::string& kind : music::AllKinds()) {
    if (RoleOf(GetParam(), kind) != music::Role::Phrases) playable.push_back(&loops.at(kind));
  }
  ASSERT_EQ(playable.size(), 20u);
  double worst = 0.0;
  std::vector<float> values(playable.size());
  for (size_t i = 0; i < playable.front()->frames(); ++i) {
    for (int channel = 0; channel < 2; ++channel) {
      for (size_t k = 0; k < playable.size(); ++k) {
        values[k] = channel == 0 ? playable[k]->left()[i] : playable[k]->right()[i];
      }
      std::sort(values.begin(), values.end());
      double down = 0.0, up = 0.0;
      for (size_t k = 0; k < 8; ++k) {
        down -= std::min(0.0f, values[k]);
        up += std::max(0.0f, values[values.size() - 1 - k]);
      }
      worst = std::max({worst, down, up});
    }
  }
  EXPECT_LT(worst, 1.0);
}

// Loudness is matched within +-1.5 dB of the side's median, and the beats are not louder
// than the rest.
TEST_P(GeneratedLoops, LoudnessIsMatched) {
  const auto& loops = Loops(GetParam());
  ASSERT_EQ(loops.size(), music::AllKinds().size());
  std::vector<double> all, beats, others;
  std::map<std::string, double> loudness;
  for (const auto& [kind, loop] : loops) {
    loudness[kind] = music::LoopLoudness(loop);
    all.push_back(loudness[kind]);
    (RoleOf(GetParam(), kind) == music::Role::Beats ? beats : others).push_back(loudness[kind]);
  }
  std::sort(all.begin(), all.end());
  const double median = all[all.size() / 2];
  for (const auto& [kind, lufs] : loudness) EXPECT_NEAR(lufs, median, 1.5) << kind;
  ASSERT_EQ(beats.size(), 5u);
  const double meanBeats = std::accumulate(beats.begin(), beats.end(), 0.0) / static_cast<double>(beats.size());
  const double meanOthers = std::accumulate(others.begin(), others.end(), 0.0) / static_cast<double>(others.size());
  EXPECT_LE(meanBeats, meanOthers + 0.25);
}

// The step from the last sample to the first is no bigger than the loop's ordinary
// sample-to-sample steps: the tails of the end continue at the start.
TEST_P(GeneratedLoops, LoopPointsAreSeamless) {
  for (const auto& [kind, loop] : Loops(GetParam())) {
    for (const std::vector<float>* channel : {&loop.left(), &loop.right()}) {
      const std::vector<float>& x = *channel;
      std::vector<float> steps(x.size() - 1);
      for (size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::fabs(x[i + 1] - x[i]);
      std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
      const float typical = steps[steps.size() * 99 / 100];
      EXPECT_LE(std::fabs(x.front() - x.back()), typical) << kind;
    }
  }
}

// Beat loops hit on beat one at time 0: the first 30 ms are loud, and far louder than the
// 30 ms just before the loop point.
TEST_P(GeneratedLoops, BeatLoopsHitAtTimeZero) {
  const size_t window = 1323;  // 30 ms
  int checked = 0;
  for (const auto& [kind, loop] : Loops(GetParam())) {
    if (RoleOf(GetParam(), kind) != music::Role::Beats) continue;
    ++checked;
    auto energy = [&](size_t from) {
      double sum = 0.0, peak = 0.0;
      for (size_t i = from; i < from + window; ++i) {
        sum += loop.left()[i] * loop.left()[i] + loop.right()[i] * loop.right()[i];
        peak = std::max(
            {peak, std::fabs(static_cast<double>(loop.left()[i])), std::fabs(static_cast<double>(loop.right()[i]))});
      }
      return std::pair{sum, peak};
    };
    const auto [startEnergy, startPeak] = energy(0);
    const auto [endEnergy, endPeak] = energy(loop.frames() - window);
    EXPECT_GT(startPeak, 0.25 * loop.Peak()) << kind;
    EXPECT_GT(startEnergy, 4.0 * endEnergy) << kind;
  }
  EXPECT_EQ(checked, 5);
}

INSTANTIATE_TEST_SUITE_P(Sides, GeneratedLoops, testing::Values(Side::Cute, Side::Scary), Name);

// Everything that breaks the harmony in a loop's note data: notes off the scale, notes that
// start on a strong beat (1 and 3 of each bar) off the chord, notes held into a new chord that
// do not belong to it.
std::vector<std::string> HarmonyFaults(const music::LoopDesign& design) {
  const music::Song& song = music::Song::For(design.side);
  std::vector<std::string> faults;
  for (const music::Track& track : design.tracks) {
    if (!track.pitched) continue;
    for (const music::Note& note : track.notes) {
      const std::string where =
          design.kind + " note " + std::to_string(note.pitch) + " at beat " + std::to_string(note.beat);
      if (note.beat < 0.0 || note.beat >= music::Song::kBeatsPerLoop || note.length <= 0.0) {
        faults.push_back(where + ": outside the loop");
      }
      if (!song.InScale(note.pitch)) faults.push_back(where + ": off the scale");
      const bool strong = std::fabs(note.beat / 2.0 - std::round(note.beat / 2.0)) < 1e-9;
      if (strong && !song.IsChordTone(note.pitch, note.beat)) faults.push_back(where + ": not a chord tone");
      for (const music::Chord& chord : song.progression()) {
        const double change = chord.beat;
        if (note.beat < change - 1e-9 && note.beat + note.length > change + 1e-9 &&
            !song.IsChordTone(note.pitch, change)) {
          faults.push_back(where + ": held into a chord it does not belong to");
        }
      }
    }
  }
  return faults;
}

class NoteData : public testing::TestWithParam<Side> {};

TEST_P(NoteData, EveryHarmonicLoopKeepsToTheScaleAndTheChords) {
  int harmonic = 0;
  for (const std::string& kind : music::AllKinds()) {
    const auto design = music::DesignLoop(GetParam(), kind);
    ASSERT_TRUE(design.has_value()) << kind;
    EXPECT_EQ(design->kind, kind);
    EXPECT_EQ(design->side, GetParam());
    bool pitched = false;
    for (const music::Track& t : design->tracks) pitched = pitched || (t.pitched && !t.notes.empty());
    harmonic += pitched ? 1 : 0;
    for (const std::string& fault : HarmonyFaults(*design)) ADD_FAILURE() << fault;
  }
  // Beats are the only loops without pitched parts: 15 playable kinds and 8 phrases sing or play.
  EXPECT_EQ(harmonic, 23);
}

INSTANTIATE_TEST_SUITE_P(Sides, NoteData, testing::Values(Side::Cute, Side::Scary), Name);

// The check itself finds each kind of fault in a small design of wrong notes.
TEST(HarmonyCheck, FindsNotesOffTheScaleOffTheChordAndHeldIntoTheWrongChord) {
  music::LoopDesign design;
  design.kind = "Test";
  music::Pad::Params params;
  music::Track track{std::make_shared<music::Pad>(params), {}, true};
  track.notes = {{0.0, 1.0, 60},   // C on the C chord: fine
                 {1.0, 0.5, 66},   // F#: not in C major
                 {2.0, 1.0, 62},   // D on beat 3, over A minor
                 {1.0, 2.0, 67}};  // G held from the C chord into A minor
  design.tracks.push_back(track);
  const auto faults = HarmonyFaults(design);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_NE(faults[0].find("off the scale"), std::string::npos);
  EXPECT_NE(faults[1].find("not a chord tone"), std::string::npos);
  EXPECT_NE(faults[2].find("held into"), std::string::npos);
}

// Both sides share one progression on the same degrees: C Am F G in C major, Am F Dm E in
// A minor (harmonic, so the dominant is major).
TEST(Song, ProgressionsAreTheSameDegreesInRelativeKeys) {
  const std::vector<std::vector<int>> cute = {{0, 4, 7}, {9, 0, 4}, {5, 9, 0}, {7, 11, 2}};
  const std::vector<std::vector<int>> scary = {{9, 0, 4}, {5, 9, 0}, {2, 5, 9}, {4, 8, 11}};
  for (auto [side, expected] : {std::pair{Side::Cute, cute}, std::pair{Side::Scary, scary}}) {
    const music::Song& song = music::Song::For(side);
    ASSERT_EQ(song.progression().size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
      const auto& chord = song.progression()[c];
      EXPECT_EQ(std::vector<int>(chord.pitchClasses.begin(), chord.pitchClasses.end()), expected[c]);
      EXPECT_DOUBLE_EQ(chord.beat, 2.0 * static_cast<double>(c));
    }
  }
  EXPECT_EQ(music::Song::For(Side::Cute).Pitch(0, 4), 60);
  EXPECT_EQ(music::Song::For(Side::Scary).Pitch(0, 4), 57);
  EXPECT_EQ(music::Song::For(Side::Scary).Pitch(6, 4), 68);  // G sharp, the leading tone
  EXPECT_EQ(music::Song::For(Side::Cute).Pitch(-1, 4), 59);  // B below middle C
  EXPECT_FALSE(music::Song::For(Side::Scary).InScale(67));   // no G natural in harmonic minor
}

// A pad note that rings over the loop's end continues at the start (the tail wraps around),
// and a render is the same every time.
TEST(LoopRenderer, TailsWrapAroundAndRendersRepeat) {
  music::LoopDesign design;
  design.kind = "Test";
  design.side = Side::Cute;
  design.role = music::Role::MelodiesAndChords;
  music::Pad::Params params;
  params.env = {0.05, 0.1, 1.0, 0.05};
  music::Track track{std::make_shared<music::Pad>(params), {{6.0, 2.5, 60}}, true};  // into the next bar
  design.tracks.push_back(track);
  const music::StereoBuffer a = music::LoopRenderer::Render(design);
  const music::StereoBuffer b = music::LoopRenderer::Render(design);
  ASSERT_EQ(a.frames(), 211680u);
  EXPECT_EQ(a.left(), b.left());
  // Half a beat of the note sounds in the first 0.3 s of the loop.
  double head = 0.0;
  for (size_t i = 0; i < 13230; ++i) head = std::max(head, std::fabs(static_cast<double>(a.left()[i])));
  EXPECT_GT(head, 0.3 * a.Peak());
  EXPECT_LT(std::fabs(a.left().front() - a.left().back()), 0.05f * a.Peak());
}

// A loop written and read back through Ogg Vorbis keeps its exact length and its sound, and
// the same loop gives the same bytes.
TEST(SoundFile, OggRoundTripKeepsEveryFrameAndIsRepeatable) {
  music::StereoBuffer loop(211680);
  for (size_t i = 0; i < loop.frames(); ++i) {
    loop.left()[i] =
        0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / 44100.0));
    loop.right()[i] = -loop.left()[i];
  }
  const auto dir = std::filesystem::temp_directory_path() / ("musictest-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(music::SoundFile::Write(dir / "a.ogg", loop), "");
  ASSERT_EQ(music::SoundFile::Write(dir / "b.ogg", loop), "");
  const auto back = music::SoundFile::Read(dir / "a.ogg");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->frames(), loop.frames());
  double error = 0.0;
  for (size_t i = 0; i < loop.frames(); ++i)
    error = std::max(error, std::fabs(static_cast<double>(back->left()[i] - loop.left()[i])));
  EXPECT_LT(error, 0.02);
  std::ifstream fa(dir / "a.ogg", std::ios::binary), fb(dir / "b.ogg", std::ios::binary);
  const std::string bytesA((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
  const std::string bytesB((std::istreambuf_iterator<char>(fb)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytesA.empty());
  EXPECT_EQ(bytesA, bytesB);
  std::filesystem::remove_all(dir);
}

// The page's copy of a loop, written at a higher compression level, is much smaller, keeps every
// frame (so its bars fall on the same samples) and stays close to the desktop's copy.
TEST(SoundFile, HigherCompressionLevelKeepsTheFramesInFewerBytes) {
  const music::StereoBuffer loop = music::LoopRenderer::Render(*music::DesignLoop(Side::Cute, "Green"));
  const auto dir = std::filesystem::temp_directory_path() / ("musiclevel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(music::SoundFile::Write(dir / "desktop.ogg", loop), "");
  music::SoundFile::SetVorbisLevel(0.5);
  const std::string error = music::SoundFile::Write(dir / "page.ogg", loop);
  music::SoundFile::SetVorbisLevel(0.1);
  ASSERT_EQ(error, "");
  const auto desktop = music::SoundFile::Read(dir / "desktop.ogg");
  const auto page = music::SoundFile::Read(dir / "page.ogg");
  ASSERT_TRUE(desktop.has_value() && page.has_value());
  ASSERT_EQ(page->frames(), loop.frames());
  EXPECT_LT(std::filesystem::file_size(dir / "page.ogg"), std::filesystem::file_size(dir / "desktop.ogg") * 7 / 10);
  double signal = 0.0, noise = 0.0;
  for (size_t i = 0; i < loop.frames(); ++i) {
    const double d = page->left()[i] - desktop->left()[i];
    signal += static_cast<double>(desktop->left()[i]) * desktop->left()[i];
    noise += d * d;
  }
  EXPECT_GT(10.0 * std::log10(signal / noise), 25.0) << "dB of the desktop copy over the difference";
  std::filesystem::remove_all(dir);
}

}  // namespace
