#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/MasterLimiter.h"
#include "platform/audio/MixCommand.h"
#include "platform/audio/SpscQueue.h"

namespace engine {

// The mixer: sums the playing voices into interleaved stereo float at the output rate, with
// per-player volume, the listener volume and the master limiter. Render runs on the audio
// thread (SDL's callback) or, for file output, on the game thread in lockstep; the game
// thread talks to it only through the command queue, and gets the sample blocks of ended
// voices back through the release queue, so the audio thread never allocates or frees.
class Mixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 128;
  static constexpr int kMaxPlayers = 4096;
  static constexpr int kFadeFrames = 220;  // 5 ms at 44100 Hz: stops and volume changes
  static constexpr int kBlockFrames = 1024;

  using SampleBlock = std::shared_ptr<const std::vector<int16_t>>;

  // `latency`: output frames between a frame's audio time and the sample it is heard on
  // (0 for lockstep file output, a couple of device buffers for a live device).
  Mixer(int sampleRate, int latency);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- game thread ---
  bool Send(MixCommand& command) { return commands_.Push(command); }
  size_t FreeCommandSlots() const { return commands_.FreeSlots(); }
  // Sample blocks that the mixer is done with; dropped by the caller on the game thread.
  SpscQueue<SampleBlock>& released() { return released_; }
  // The audio time of the latest frame whose commands have been sent. Until the output has
  // started, the mixer takes its first placement from it: a device that opened late puts that
  // frame its latency ahead of its first buffer, and what earlier frames sent in the past,
  // where voices join at the point they have reached, as if it had been playing all along.
  void SetAudioTime(int64_t at) { sentTime_.store(at, std::memory_order_release); }
  // Output frames rendered so far (read from any thread).
  int64_t renderedFrames() const { return rendered_.load(std::memory_order_acquire); }

  // --- audio thread ---
  void Render(float* stereo, int frames);
  int activeVoices() const;

 private:
  struct Voice {
    bool active = false;
    bool main = false;
    bool loop = false;
    bool stopping = false;  // fading to silence, then released
    int player = 0;
    SampleBlock block;
    const int16_t* data = nullptr;
    int frames = 0;
    int channels = 1;
    double step = 1.0;    // source frames per output frame
    double pos = 0.0;     // source frame position
    int64_t startAt = 0;  // output frame of the first sample
    int64_t stopAt = INT64_MAX;
    float scale = 1.0f;  // one-shot volume scale
    float gain = 0.0f;   // gain applied at the last rendered frame
    float rampTarget = 0.0f;
    int rampLeft = 0;  // frames until `gain` reaches `rampTarget`
  };

  void Apply(MixCommand& command, int64_t bufferStart, int frames);
  void StartVoice(MixCommand& command, int64_t bufferStart, int frames);
  void StopVoices(int player, bool mainOnly, int64_t at);
  void SetWaitingGain(int player, int64_t bufferStart);
  Voice& FreeVoice();
  void Release(Voice& voice);
  void RenderBlock(float* stereo, int frames, int64_t bufferStart);
  void RenderVoice(Voice& voice, float* stereo, int frames, int64_t bufferStart);
  int MixSpan(Voice& voice, float* out, int frames, float gain, float gainStep);
  int MixResampled(Voice& voice, float* out, int frames, float gain, float gainStep);
  void Anchor(int64_t at, int64_t bufferStart);
  int64_t Placement(int64_t at, int64_t bufferStart, int frames);
  float TargetGain(const Voice& voice) const;

  const int sampleRate_;
  const int latency_;
  SpscQueue<MixCommand> commands_{4096};
  SpscQueue<SampleBlock> released_{4096};
  std::array<Voice, kMaxVoices> voices_;
  std::vector<float> playerVolume_;
  std::vector<SampleBlock> unreleased_;  // waiting for room in the release queue
  float listener_ = 1.0f;
  float masterGain_ = 1.0f;
  MasterLimiter limiter_;
  std::array<float, 2 * kBlockFrames> ramp_{};  // per-sample gains of the span being mixed
  int64_t position_ = 0;                        // output frame at the start of the next buffer
  std::atomic<int64_t> rendered_{0};
  std::atomic<int64_t> sentTime_{INT64_MIN};
  bool anchored_ = false;
  int64_t anchor_ = 0;               // output frame = audio time + anchor
  int64_t anchorStamp_ = INT64_MIN;  // the audio time the anchor was taken from
  int64_t lastStamp_ = INT64_MIN;
};

}  // namespace engine
