// Our mixer against SDL_mixer on the same looping voices, in one pipeline: SDL's disk driver
// writing to /dev/null with no delay, opened by SDL_mixer; SDL_mixer mixes its channels, or
// our mixer renders inside Mix_HookMusic with no SDL_mixer channel playing. Only the mixing
// differs. A post-mix hook counts the buffers; each iteration waits for a fixed number.
// A run without voices gives the cost of the pipeline itself, to subtract.
#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/prctl.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#ifdef LOOPSTAGE_HAVE_SDL_MIXER
#include <SDL_mixer.h>
#endif

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kBuffersPerIteration = 64;
constexpr int kLoopFrames = static_cast<int>(4.8 * kRate);  // one bar loop of the cute stage

// Distinct stereo loops: a few partials per voice, so no two voices share data.
const std::vector<std::vector<float>>& Loops() {
  static const std::vector<std::vector<float>> loops = [] {
    std::vector<std::vector<float>> out;
    for (int v = 0; v < 32; ++v) {
      std::vector<float> s(static_cast<size_t>(kLoopFrames) * 2);
      const double f = 55.0 * (1 + v % 12);
      for (int i = 0; i < kLoopFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[static_cast<size_t>(2 * i)] = static_cast<float>(0.5 * std::sin(2 * M_PI * f * t));
        s[static_cast<size_t>(2 * i + 1)] = static_cast<float>(0.5 * std::sin(2 * M_PI * f * 1.5 * t));
      }
      out.push_back(std::move(s));
    }
    return out;
  }();
  return loops;
}

#ifdef LOOPSTAGE_HAVE_SDL_MIXER

std::atomic<uint64_t> g_buffers{0};

void CountBuffer(void* /*user*/, Uint8* /*stream*/, int /*bytes*/) {
  g_buffers.fetch_add(1, std::memory_order_release);
}

void OwnMixerHook(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<engine::Mixer*>(user);
  mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));  // NOLINT
}

bool OpenPipeline() {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  prctl(PR_SET_TIMERSLACK, 1);  // SDL_Delay(0) in the disk driver would sleep 50 us otherwise
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    SDL_Quit();
    return false;
  }
  Mix_AllocateChannels(64);
  Mix_SetPostMix(&CountBuffer, nullptr);
  return true;
}

void ClosePipeline() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_Quit();
}

// Waits for the pipeline to mix a fixed number of buffers per iteration.
void Drive(benchmark::State& state) {
  for (auto _ : state) {
    const uint64_t target = g_buffers.load(std::memory_order_acquire) + kBuffersPerIteration;
    while (g_buffers.load(std::memory_order_acquire) < target) std::this_thread::yield();
  }
  state.counters["s_per_buffer"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBuffersPerIteration,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Pipeline_NoVoices(benchmark::State& state) {
  if (!OpenPipeline()) return state.SkipWithError("cannot open SDL_mixer on the disk driver");
  Drive(state);
  ClosePipeline();
}

void BM_SdlMixer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  if (!OpenPipeline()) return state.SkipWithError("cannot open SDL_mixer on the disk driver");
  std::vector<Mix_Chunk*> chunks;
  for (int v = 0; v < voices; ++v) {
    const auto& loop = Loops()[static_cast<size_t>(v)];
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<float*>(loop.data())),  // NOLINT
                                         static_cast<Uint32>(loop.size() * sizeof(float)));
    chunks.push_back(chunk);
    const int channel = Mix_PlayChannel(-1, chunk, -1);
    Mix_Volume(channel, MIX_MAX_VOLUME / 2);
  }
  Drive(state);
  ClosePipeline();
  for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
}

void BM_OwnMixer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  if (!OpenPipeline()) return state.SkipWithError("cannot open SDL_mixer on the disk driver");
  auto mixer = std::make_unique<engine::Mixer>(kRate, 0);
  std::vector<std::shared_ptr<const std::vector<float>>> blocks;
  for (int v = 0; v < voices; ++v) {
    blocks.push_back(std::make_shared<const std::vector<float>>(Loops()[static_cast<size_t>(v)]));
    engine::MixCommand volume;
    volume.kind = engine::MixCommand::Kind::PlayerVolume;
    volume.player = v;
    volume.volume = 0.5f;
    mixer->Send(volume);
    engine::MixCommand play;
    play.kind = engine::MixCommand::Kind::Play;
    play.player = v;
    play.main = true;
    play.loop = true;
    play.samples = blocks.back();
    play.frames = kLoopFrames;
    play.channels = 2;
    play.frequency = kRate;
    mixer->Send(play);
  }
  Mix_HookMusic(&OwnMixerHook, mixer.get());
  Drive(state);
  ClosePipeline();
}

BENCHMARK(BM_Pipeline_NoVoices)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlMixer)->Arg(16)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnMixer)->Arg(16)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif  // LOOPSTAGE_HAVE_SDL_MIXER

// The mixer alone, without any pipeline: one buffer of 1024 frames per iteration.
void BM_OwnMixerRenderOnly(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  engine::Mixer mixer(kRate, 0);
  std::vector<std::shared_ptr<const std::vector<float>>> blocks;
  for (int v = 0; v < voices; ++v) {
    blocks.push_back(std::make_shared<const std::vector<float>>(Loops()[static_cast<size_t>(v)]));
    engine::MixCommand play;
    play.kind = engine::MixCommand::Kind::Play;
    play.player = v;
    play.main = true;
    play.loop = true;
    play.volume = 0.5f;
    play.samples = blocks.back();
    play.frames = kLoopFrames;
    play.channels = 2;
    play.frequency = kRate;
    mixer.Send(play);
  }
  std::vector<float> out(kBufferFrames * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_OwnMixerRenderOnly)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
