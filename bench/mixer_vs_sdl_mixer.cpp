// Our mixer against SDL's mixing on the same voices: the game's own generated loops (levelled
// as assetgen levels them, so eight together stay under the limiter's ceiling; with more voices
// each plays quieter, so the mix stays as loud as eight).
//
// BM_OwnMixerOffline and BM_SdlMixAudioOffline render 1024-frame buffers with no audio pipeline
// at all: our Mixer::Render against what SDL_mixer does for each playing channel
// (SDL_MixAudioFormat of the chunk at the channel's volume into the output, wrapping at the
// loop's end). Both hold the loops as 16-bit samples: our clips do, and so does SDL_mixer at its
// default output format (signed 16-bit), into which it converts every chunk it loads, so SDL
// mixes 16-bit into a 16-bit buffer while ours widens them into its float mix. Their ratio is
// the figure reported in docs/performance.md.
//
// BM_SdlMixer and BM_OwnMixer run the whole pipeline as a game would: SDL's disk driver writing
// to /dev/null with no delay, opened by SDL_mixer; SDL_mixer mixes its channels, or our mixer
// renders inside Mix_HookMusic with no SDL_mixer channel playing. A post-mix hook counts the
// buffers; each iteration waits for a fixed number. BM_Pipeline_NoVoices is the pipeline alone.
#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <loopstage/BuildConfig.h>
#include <sys/prctl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileDecoder.h"

#ifdef LOOPSTAGE_HAVE_SDL_MIXER
#include <SDL_mixer.h>
#endif

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kBuffersPerIteration = 64;

struct Loop {
  std::shared_ptr<const std::vector<int16_t>> pcm;  // interleaved, 44100 Hz, as the clip holds it
  std::vector<float> stereo;                        // the same as float, for SDL_mixer on a float device
  int frames = 0;
};

// Every generated loop of both sides, as stereo at the output rate.
const std::vector<Loop>& Loops() {
  static const std::vector<Loop> loops = [] {
    std::vector<Loop> out;
    for (const char* side : {"Cute", "Scary"}) {
      const std::filesystem::path folder = std::filesystem::path(loopstage::build::kBuildResources) / "Sounds" / side;
      std::vector<std::filesystem::path> files;
      if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& file : files) {
        auto decoded = engine::SoundFileDecoder::Decode(file, false);
        if (!decoded.clip || decoded.clip->channels() != 2 || decoded.clip->frequency() != kRate) continue;
        out.push_back({decoded.clip->shared(), decoded.clip->GetData(), decoded.clip->frames()});
      }
    }
    return out;
  }();
  return loops;
}

// The gain of each voice: full for up to eight, then shared so the mix is as loud as eight.
float VoiceGain(int voices) { return std::min(1.0f, 8.0f / static_cast<float>(voices)); }

bool HaveLoops(benchmark::State& state, int voices) {
  if (static_cast<int>(Loops().size()) >= voices) return true;
  state.SkipWithError("the generated loops are missing (build the assets target)");
  return false;
}

std::unique_ptr<engine::Mixer> LoadedMixer(int voices, std::vector<engine::Mixer::SampleBlock>& blocks) {
  auto mixer = std::make_unique<engine::Mixer>(kRate, 0);
  for (int v = 0; v < voices; ++v) {
    const Loop& loop = Loops()[static_cast<size_t>(v)];
    blocks.push_back(loop.pcm);
    engine::MixCommand play;
    play.kind = engine::MixCommand::Kind::Play;
    play.player = v;
    play.main = true;
    play.loop = true;
    play.volume = VoiceGain(voices);
    play.samples = blocks.back();
    play.frames = loop.frames;
    play.channels = 2;
    play.frequency = kRate;
    mixer->Send(play);
  }
  return mixer;
}

void BM_OwnMixerOffline(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  if (!HaveLoops(state, voices)) return;
  std::vector<engine::Mixer::SampleBlock> blocks;
  auto mixer = LoadedMixer(voices, blocks);
  std::vector<float> out(kBufferFrames * 2);
  for (auto _ : state) {
    mixer->Render(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
}

// SDL_mixer's channel mixing without SDL_mixer's pipeline: per voice, SDL_MixAudioFormat of
// the next stretch of its 16-bit chunk at the channel volume into the 16-bit output, wrapping
// at the loop's end.
void BM_SdlMixAudioOffline(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  if (!HaveLoops(state, voices)) return;
  std::vector<size_t> position(static_cast<size_t>(voices), 0);
  const int volume = static_cast<int>(SDL_MIX_MAXVOLUME * VoiceGain(voices));
  std::vector<int16_t> out(kBufferFrames * 2);
  for (auto _ : state) {
    std::memset(out.data(), 0, out.size() * sizeof(int16_t));
    for (int v = 0; v < voices; ++v) {
      const std::vector<int16_t>& pcm = *Loops()[static_cast<size_t>(v)].pcm;
      const size_t total = pcm.size();
      size_t& at = position[static_cast<size_t>(v)];
      for (size_t done = 0; done < out.size();) {
        const size_t n = std::min(out.size() - done, total - at);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + done),      // NOLINT
                           reinterpret_cast<const Uint8*>(pcm.data() + at),  // NOLINT
                           AUDIO_S16SYS, static_cast<Uint32>(n * sizeof(int16_t)), volume);
        done += n;
        at = (at + n) % total;
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_OwnMixerOffline)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlMixAudioOffline)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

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
  if (!HaveLoops(state, voices)) return;
  if (!OpenPipeline()) return state.SkipWithError("cannot open SDL_mixer on the disk driver");
  std::vector<Mix_Chunk*> chunks;
  for (int v = 0; v < voices; ++v) {
    const Loop& loop = Loops()[static_cast<size_t>(v)];
    // The pipeline's device takes float (so that our mixer can render into it): SDL_mixer holds
    // its chunks in the device's format.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<float*>(loop.stereo.data())),  // NOLINT
                                         static_cast<Uint32>(loop.stereo.size() * sizeof(float)));
    chunks.push_back(chunk);
    const int channel = Mix_PlayChannel(-1, chunk, -1);
    Mix_Volume(channel, static_cast<int>(MIX_MAX_VOLUME * VoiceGain(voices)));
  }
  Drive(state);
  ClosePipeline();
  for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
}

void BM_OwnMixer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  if (!HaveLoops(state, voices)) return;
  if (!OpenPipeline()) return state.SkipWithError("cannot open SDL_mixer on the disk driver");
  std::vector<engine::Mixer::SampleBlock> blocks;
  auto mixer = LoadedMixer(voices, blocks);
  Mix_HookMusic(&OwnMixerHook, mixer.get());
  Drive(state);
  ClosePipeline();
}

BENCHMARK(BM_Pipeline_NoVoices)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlMixer)->Arg(16)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnMixer)->Arg(16)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif  // LOOPSTAGE_HAVE_SDL_MIXER

}  // namespace

BENCHMARK_MAIN();
