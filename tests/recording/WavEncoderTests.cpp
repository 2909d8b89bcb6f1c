/*
 * Checks the parts of recording that can be tested without a microphone: the WAV bytes of a take,
 * the countdown text and the input level meter. The WAV tests encode float samples, then read
 * header and samples back from the raw bytes with small little-endian helpers, so they judge the
 * file itself. Tables of cases feed the parameterized tests, while the meter test is one sequence
 * in which the order of updates matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "app/WavEncoder.h"
#include "platform/audio/SoundClip.h"
#include "recording/AudioRecorderWindow.h"
#include "recording/InputLevel.h"

namespace {

// Joins four bytes, lowest first, as RIFF stores numbers. The top byte is made unsigned before its
// shift, since 0x80 << 24 does not fit an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Text(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }
// The index counts single 16-bit values after the 44-byte header, not frames: in stereo, index 3
// is the second frame's second channel, at byte 50.
int16_t Sample(const std::vector<uint8_t>& b, size_t index) { return static_cast<int16_t>(U16(b, 44 + 2 * index)); }

struct LayoutCase {
  int channels;
  // Header and samples together: 5 × 44100 × 1 channel × 2 bytes + 44 = 441044.
  size_t fileBytes;
};

class TakeLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TakeLayout, AFiveSecondTakeHasTheHeaderFieldsAndSizeOfItsChannelCount) {
  const LayoutCase c = GetParam();
  const std::vector<float> samples(static_cast<size_t>(5 * 44100 * c.channels), 0.25f);
  const std::vector<uint8_t> b = WavEncoder::Encode(samples, c.channels, 44100);
  const auto data = static_cast<uint32_t>(2 * samples.size());
  ASSERT_EQ(b.size(), c.fileBytes);
  EXPECT_EQ(Text(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself, 8 bytes, so it exceeds the sample
  // data by 44 - 8 = 36.
  EXPECT_EQ(U32(b, 4), data + 36);
  EXPECT_EQ(Text(b, 8), "WAVE");
  EXPECT_EQ(Text(b, 12), "fmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1u) << "PCM";
  EXPECT_EQ(U16(b, 22), c.channels);
  EXPECT_EQ(U32(b, 24), 44100u);
  EXPECT_EQ(U32(b, 28), 44100u * static_cast<uint32_t>(c.channels) * 2u);
  EXPECT_EQ(U16(b, 32), c.channels * 2);
  EXPECT_EQ(U16(b, 34), 16u);
  EXPECT_EQ(Text(b, 36), "data");
  EXPECT_EQ(U32(b, 40), data);
  EXPECT_EQ(Sample(b, samples.size() - 1), 8191) << "0.25 × 32767 = 8191.75, truncated";
}

INSTANTIATE_TEST_SUITE_P(Channels, TakeLayout, ::testing::Values(LayoutCase{1, 441044}, LayoutCase{2, 882044}));

TEST(TakeLayout, MonoHeaderMatchesTheFormatOfOneChannelAt44100Hz) {
  const std::vector<uint8_t> b = WavEncoder::Encode(std::vector<float>(10), 1, 44100);
  EXPECT_EQ(U32(b, 28), 88200u) << "byte rate";
  EXPECT_EQ(U16(b, 32), 2u) << "block align";
  EXPECT_EQ(b.size(), 64u);
}

TEST(TakeLayout, StereoSamplesStayInterleavedAsGiven) {
  // Two stereo frames. 0.5 × 32767 = 16383.5 loses its fraction towards zero on either sign, hence
  // -16383 and not -16384.
  const std::vector<uint8_t> b = WavEncoder::Encode({0.5f, -0.5f, 1.0f, 0.0f}, 2, 44100);
  EXPECT_EQ(Sample(b, 0), 16383);
  EXPECT_EQ(Sample(b, 1), -16383);
  EXPECT_EQ(Sample(b, 2), 32767);
  EXPECT_EQ(Sample(b, 3), 0);
}

struct ConversionCase {
  float in;
  int16_t out;
};

class SampleConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SampleConversion, IsTimes32767TowardZeroWithinTheClampedRange) {
  const ConversionCase c = GetParam();
  EXPECT_EQ(WavEncoder::ToPcm16(c.in), c.out) << c.in;
  const std::vector<uint8_t> b = WavEncoder::Encode({c.in}, 1, 44100);
  EXPECT_EQ(Sample(b, 0), c.out) << "as written into the file";
}

// Both signs scale by 32767, so full scale is symmetric: even -7.0 ends at -32767, not -32768.
INSTANTIATE_TEST_SUITE_P(Samples, SampleConversion,
                         ::testing::Values(ConversionCase{1.0f, 32767}, ConversionCase{-1.0f, -32767},
                                           ConversionCase{0.5f, 16383}, ConversionCase{-0.5f, -16383},
                                           ConversionCase{0.0f, 0},
                                           ConversionCase{0.99999f, 32766},  // 32766.67 toward zero
                                           ConversionCase{-0.00003f, 0},     // -0.98 toward zero, not -1
                                           ConversionCase{1.25f, 32767},
                                           ConversionCase{-7.0f, -32767},  // overshoot: clamped, no wrap
                                           ConversionCase{std::numeric_limits<float>::infinity(), 32767},
                                           ConversionCase{std::numeric_limits<float>::quiet_NaN(), 0}));

struct CountdownCase {
  float seconds;
  const char* text;
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ShowsSecondsAndHundredths) {
  // Hundredths are cut, not rounded: 3.456 shows 45, and 4.999 stays at 04:99 instead of reaching
  // 05:00.
  EXPECT_EQ(AudioRecorderWindow::FormatCountdown(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, Countdown,
                         ::testing::Values(CountdownCase{0.0f, "00:00"}, CountdownCase{3.456f, "03:45"},
                                           CountdownCase{4.999f, "04:99"}, CountdownCase{12.5f, "12:50"},
                                           CountdownCase{5.0f, "05:00"}));

TEST(InputLevelMeter, ReadsThePeakJustBeforeTheCapturePositionOnADecibelScale) {
  engine::SoundClip clip("mic", 44100, 1, 44100);
  std::vector<float> loud(4410, 0.0f);
  loud[100] = -1.0f;  // one full-scale sample in the first tenth of a second
  clip.SetData(loud.data(), loud.size(), 0);
  InputLevel meter;
  // Position 2205 is 50 ms in and 2105 samples past the peak, so the window must reach back at
  // least that far. The peak is negative, so its magnitude counts.
  EXPECT_FLOAT_EQ(meter.Update(clip, 2205, 1.0f / 60.0f), 1.0f) << "the window before the position holds the peak";
  EXPECT_FLOAT_EQ(InputLevel::FromPeak(0.0f), 0.0f);
  EXPECT_NEAR(InputLevel::FromPeak(std::pow(10.0f, -24.0f / 20.0f)), 0.5f, 1e-5f) << "-24 dBFS is half way";
  EXPECT_FLOAT_EQ(InputLevel::FromPeak(0.001f), 0.0f) << "-60 dBFS is below the floor";

  // Silence after the peak: the bar falls back smoothly, not at once.
  const float next = meter.Update(clip, 44100, 1.0f / 60.0f);
  EXPECT_LT(next, 1.0f);
  EXPECT_GT(next, 0.9f);
  float level = next;
  // Sixty steps of 1/60 s make one second. The position stays at the clip's end, far from the
  // peak, so nothing lifts the level again.
  for (int i = 0; i < 60; ++i) level = meter.Update(clip, 44100, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(level, 0.0f) << "empty within a second of silence";
}

}  // namespace
