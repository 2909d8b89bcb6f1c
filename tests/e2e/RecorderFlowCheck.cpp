// Checks what the recorder flow left behind, from the outside:
//   recorder_flow_check take TAKE.wav INPUT.wav
//     TAKE is the file the game stored for a take stopped by its five-second timer while the
//     microphone heard INPUT (16-bit mono at 44100 Hz). Every header field has its exact value,
//     and every sample is the input's sample s stored as s × 32767 toward zero (silence after
//     the input's end).
//   recorder_flow_check sings MIX.wav TAKE.wav BAR_SECONDS BARS
//     MIX is the game's mix: silent until a character starts singing TAKE, which it then does
//     from the start of each of BARS bars, sample for sample on both channels, with nothing
//     between or over the bars (no gap, no click, no overlap at a join).
//   recorder_flow_check plays MIX.wav TAKE.wav
//     Somewhere in MIX, the whole of TAKE plays once (the preview), and nothing else sounds.
//   recorder_flow_check differs BEFORE.png AFTER.png X Y W H  X2 Y2 W2 H2
//     In the box X Y W H (top-left corner and size, in pixels) many pixels changed (the waveform
//     was drawn); in the second box nothing changed (the controls stayed where they were).
//   recorder_flow_check kill-on-create DIR NAME PID SKIP DELAY_US
//     Waits until the file NAME is created in DIR for the (SKIP + 1)-th time, waits DELAY_US
//     microseconds more and kills PID with SIGKILL: a crash in the middle of writing that file.
#include <signal.h>
#include <sndfile.h>
#include <stb_image.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr long kTakeFrames = 5L * kRate;

struct Sound {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
  long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
  float at(long frame, int channel) const {
    return samples[static_cast<size_t>(frame) * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
  }
};

bool Read(const std::string& path, Sound& out) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    std::printf("FAIL: cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  out.channels = info.channels;
  out.rate = info.samplerate;
  out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_readf_float(f, out.samples.data(), info.frames);
  sf_close(f);
  return true;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}

int Take(char** argv) {
  std::ifstream in(argv[2], std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Sound input;
  if (!Read(argv[3], input)) return 1;
  if (input.channels != 1 || input.rate != kRate) return std::printf("FAIL: the input is not mono at 44100 Hz\n"), 1;
  const uint32_t data = 2 * kTakeFrames;
  if (b.size() != 44 + data) return std::printf("FAIL: the take has %zu bytes, not %u\n", b.size(), 44 + data), 1;
  struct Field {
    const char* name;
    uint32_t got, want;
  };
  const Field fields[] = {{"RIFF", U32(b, 0), 0x46464952u},
                          {"RIFF size", U32(b, 4), data + 36},
                          {"WAVE", U32(b, 8), 0x45564157u},
                          {"fmt ", U32(b, 12), 0x20746d66u},
                          {"fmt size", U32(b, 16), 16},
                          {"format", U16(b, 20), 1},
                          {"channels", U16(b, 22), 1},
                          {"rate", U32(b, 24), kRate},
                          {"byte rate", U32(b, 28), 2 * kRate},
                          {"block align", U16(b, 32), 2},
                          {"bits", U16(b, 34), 16},
                          {"data", U32(b, 36), 0x61746164u},
                          {"data size", U32(b, 40), data}};
  int wrong = 0;
  for (const Field& f : fields) {
    if (f.got != f.want) std::printf("FAIL: header %s is %u, not %u\n", f.name, f.got, f.want), ++wrong;
  }
  long mismatched = 0, first = -1;
  long voiced = 0;
  for (long i = 0; i < kTakeFrames; ++i) {
    const float s = i < input.frames() ? std::clamp(input.at(i, 0), -1.0f, 1.0f) : 0.0f;
    const auto want = static_cast<int16_t>(s * 32767.0f);
    const auto got = static_cast<int16_t>(U16(b, 44 + 2 * static_cast<size_t>(i)));
    voiced += want != 0;
    if (got != want && mismatched++ == 0) first = i;
  }
  if (mismatched)
    std::printf("FAIL: %ld samples differ from the input's, the first at %ld\n", mismatched, first), ++wrong;
  if (voiced < kRate / 2) std::printf("FAIL: the input has hardly any sound (%ld samples)\n", voiced), ++wrong;
  if (wrong) return 1;
  std::printf("take: 441044 bytes, header exact, %ld samples as captured (%ld voiced)\n", kTakeFrames, voiced);
  return 0;
}

long FirstSound(const Sound& s, long from = 0) {
  for (long i = from; i < s.frames(); ++i)
    for (int c = 0; c < s.channels; ++c)
      if (std::fabs(s.at(i, c)) > 1e-4f) return i;
  return -1;
}

// Gain of the take in the mix from `start` on, by least squares over one take.
double Gain(const Sound& mix, long start, const Sound& take) {
  double xy = 0, yy = 0;
  for (long i = 0; i < take.frames() && start + i < mix.frames(); ++i) {
    xy += static_cast<double>(mix.at(start + i, 0)) * take.at(i, 0);
    yy += static_cast<double>(take.at(i, 0)) * take.at(i, 0);
  }
  return yy > 0 ? xy / yy : 0.0;
}

// Largest difference between the mix from `start` and the take at `gain`, over `frames`.
double Residual(const Sound& mix, long start, const Sound& take, double gain, long frames) {
  double worst = 0;
  for (long i = 0; i < frames; ++i) {
    const double want = i < take.frames() ? gain * take.at(i, 0) : 0.0;
    for (int c = 0; c < mix.channels; ++c) worst = std::max(worst, std::fabs(mix.at(start + i, c) - want));
  }
  return worst;
}

// The sample where the take begins in the mix, found from the first sound of each.
long TakeStart(const Sound& mix, const Sound& take, long from = 0) {
  const long inMix = FirstSound(mix, from);
  const long inTake = FirstSound(take);
  return inMix < 0 || inTake < 0 ? -1 : inMix - inTake;
}

constexpr double kTolerance = 2e-4;  // the mix is float; the take went through 16 bits once

int Sings(char** argv) {
  Sound mix, take;
  if (!Read(argv[2], mix) || !Read(argv[3], take)) return 1;
  const long bar = std::lround(std::stod(argv[4]) * kRate);
  const int bars = std::stoi(argv[5]);
  const long start = TakeStart(mix, take);
  if (start < 0) return std::printf("FAIL: the mix is silent\n"), 1;
  if (start + bars * bar > mix.frames()) return std::printf("FAIL: the mix ends before %d bars\n", bars), 1;
  const double gain = Gain(mix, start, take);
  std::printf("the take starts at sample %ld at gain %.4f\n", start, gain);
  if (gain < 0.3) return std::printf("FAIL: the take is not in the mix\n"), 1;
  int failures = 0;
  for (int k = 0; k < bars; ++k) {
    const double worst = Residual(mix, start + k * bar, take, gain, bar);
    std::printf("  bar %d from sample %ld: largest difference from the take %.6f\n", k, start + k * bar, worst);
    if (worst > kTolerance) ++failures;
  }
  if (failures) return std::printf("FAIL: %d bar(s) do not hold the take sample for sample\n", failures), 1;
  std::printf("sings: %d bars of the take, each from its bar start, no gap or overlap at the joins\n", bars);
  return 0;
}

int Plays(char** argv) {
  Sound mix, take;
  if (!Read(argv[2], mix) || !Read(argv[3], take)) return 1;
  const long start = TakeStart(mix, take);
  if (start < 0) return std::printf("FAIL: the mix is silent: the preview did not play\n"), 1;
  const double gain = Gain(mix, start, take);
  const long rest = mix.frames() - start;
  const double worst = Residual(mix, start, take, gain, rest);
  std::printf("the preview starts at sample %ld at gain %.4f; largest difference to the end %.6f\n", start, gain,
              worst);
  if (gain < 0.3 || worst > kTolerance) return std::printf("FAIL: the preview is not the take, once\n"), 1;
  return 0;
}

int Differs(char** argv) {
  int w1, h1, w2, h2, n;
  unsigned char* a = stbi_load(argv[2], &w1, &h1, &n, 3);
  unsigned char* b = stbi_load(argv[3], &w2, &h2, &n, 3);
  if (!a || !b || w1 != w2 || h1 != h2) return std::printf("FAIL: cannot compare %s and %s\n", argv[2], argv[3]), 1;
  auto changed = [&](int x0, int y0, int w, int h) {
    long count = 0;
    for (int y = std::max(0, y0); y < std::min(h1, y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(w1, x0 + w); ++x) {
        const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(w1) + static_cast<size_t>(x)) * 3;
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[p + c]) - int(b[p + c])));
        count += d > 24;
      }
    return count;
  };
  const long drawn = changed(std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6]), std::stoi(argv[7]));
  const long moved = changed(std::stoi(argv[8]), std::stoi(argv[9]), std::stoi(argv[10]), std::stoi(argv[11]));
  stbi_image_free(a);
  stbi_image_free(b);
  std::printf("pixels changed: %ld in the first box, %ld in the second\n", drawn, moved);
  if (drawn < 500) return std::printf("FAIL: nothing was drawn in the first box\n"), 1;
  if (moved > 0) return std::printf("FAIL: the second box changed\n"), 1;
  return 0;
}

int KillOnCreate(char** argv) {
  const std::string name = argv[3];
  const pid_t pid = static_cast<pid_t>(std::stol(argv[4]));
  int skip = std::stoi(argv[5]);
  const long delay = std::stol(argv[6]);
  const int fd = inotify_init1(IN_CLOEXEC);
  if (fd < 0 || inotify_add_watch(fd, argv[2], IN_CREATE) < 0)
    return std::printf("FAIL: cannot watch %s\n", argv[2]), 1;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return std::printf("FAIL: watching %s stopped\n", argv[2]), 1;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len == 0 || name != event->name || skip-- > 0) continue;
      if (delay > 0) usleep(static_cast<useconds_t>(delay));
      kill(pid, SIGKILL);
      close(fd);
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "take" && argc == 4) return Take(argv);
  if (mode == "sings" && argc == 6) return Sings(argv);
  if (mode == "plays" && argc == 4) return Plays(argv);
  if (mode == "differs" && argc == 12) return Differs(argv);
  if (mode == "kill-on-create" && argc == 7) return KillOnCreate(argv);
  std::printf("usage: recorder_flow_check take|sings|plays|differs|kill-on-create ...\n");
  return 2;
}
