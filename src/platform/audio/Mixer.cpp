#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/Pcm16.h"

namespace engine {

namespace {

// The inner loops: plain loops over contiguous arrays (no aliasing), which the compiler turns
// into SIMD code at the baseline instruction set: 16-bit samples widened to float, times the
// gain, added to the output. `g` already holds the 1/32768 of the conversion; a gain that
// changes along the span comes as one gain per output sample, worked out beforehand.
void AddStereo(float* __restrict out, const int16_t* __restrict src, int frames, float g) {
  const int n = frames * 2;
  for (int i = 0; i < n; ++i) out[i] += g * static_cast<float>(src[i]);
}

void AddStereoRamp(float* __restrict out, const int16_t* __restrict src, int frames, const float* __restrict g) {
  const int n = frames * 2;
  for (int i = 0; i < n; ++i) out[i] += g[i] * static_cast<float>(src[i]);
}

void AddMono(float* __restrict out, const int16_t* __restrict src, int frames, float g) {
  for (int i = 0; i < frames; ++i) {
    const float s = g * static_cast<float>(src[i]);
    out[2 * i] += s;
    out[2 * i + 1] += s;
  }
}

void AddMonoRamp(float* __restrict out, const int16_t* __restrict src, int frames, const float* __restrict g) {
  for (int i = 0; i < frames; ++i) {
    const float s = g[2 * i] * static_cast<float>(src[i]);
    out[2 * i] += s;
    out[2 * i + 1] += s;
  }
}

// The gain of each output sample (both channels of a frame alike) of a linear ramp, with the
// 16-bit conversion folded in.
void FillRamp(float* __restrict gains, int frames, float g, float dg) {
  for (int i = 0; i < frames; ++i) {
    const float gi = (g + dg * static_cast<float>(i)) * Pcm16::kToFloat;
    gains[2 * i] = gi;
    gains[2 * i + 1] = gi;
  }
}

float Sample(const int16_t* p) { return Pcm16::ToFloat(*p); }

}  // namespace

Mixer::Mixer(int sampleRate, int latency)
    : sampleRate_(sampleRate), latency_(latency), playerVolume_(kMaxPlayers, 1.0f), limiter_(sampleRate) {
  unreleased_.reserve(kMaxVoices * 4);
  // Lockstep output: the game's audio time is the output position itself.
  anchored_ = latency == 0;
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Render(float* stereo, int frames) {
  // Blocks the release queue had no room for go first.
  while (!unreleased_.empty() && released_.Push(unreleased_.back())) unreleased_.pop_back();
  if (!anchored_) {
    const int64_t sent = sentTime_.load(std::memory_order_acquire);
    if (sent != INT64_MIN) Anchor(sent, position_);
  }
  while (auto command = commands_.Pop()) Apply(*command, position_, frames);
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlockFrames, frames - done);
    RenderBlock(stereo + 2 * done, n, position_ + done);
    done += n;
  }
  position_ += frames;
  rendered_.store(position_, std::memory_order_release);
}

void Mixer::Anchor(int64_t at, int64_t bufferStart) {
  anchor_ = bufferStart + latency_ - at;
  anchorStamp_ = at;
  anchored_ = true;
}

int64_t Mixer::Placement(int64_t at, int64_t bufferStart, int frames) {
  // A live device keeps a fixed distance between the game's clock and the output. When the
  // two drift apart (a stalled frame, a slow device) the next frame's commands set it again;
  // the commands of one frame always share one placement, so they stay sample-aligned. Frames
  // up to the one the distance was taken from were sent before the output started and are
  // placed in the past on purpose.
  if (at != lastStamp_) {
    const int64_t target = at + anchor_;
    const int64_t slack = static_cast<int64_t>(latency_) + 4 * static_cast<int64_t>(std::max(frames, kBlockFrames));
    const bool drifted = latency_ > 0 && at > anchorStamp_ && (target < bufferStart || target > bufferStart + slack);
    if (!anchored_ || drifted) Anchor(at, bufferStart);
    lastStamp_ = at;
  }
  return at + anchor_;
}

void Mixer::Apply(MixCommand& command, int64_t bufferStart, int frames) {
  switch (command.kind) {
    case MixCommand::Kind::Play:
      StartVoice(command, bufferStart, frames);
      break;
    case MixCommand::Kind::StopMain:
    case MixCommand::Kind::StopAll:
      StopVoices(command.player, command.kind == MixCommand::Kind::StopMain,
                 Placement(command.at, bufferStart, frames) + std::max<int64_t>(0, command.delay));
      break;
    case MixCommand::Kind::SetLoop:
      for (Voice& v : voices_) {
        if (v.active && v.main && v.player == command.player) v.loop = command.loop;
      }
      break;
    case MixCommand::Kind::PlayerVolume:
      if (command.player >= 0 && command.player < kMaxPlayers) {
        playerVolume_[command.player] = command.volume;
        SetWaitingGain(command.player, bufferStart);
      }
      break;
    case MixCommand::Kind::ListenerVolume:
      listener_ = command.volume;
      break;
  }
}

void Mixer::StartVoice(MixCommand& command, int64_t bufferStart, int frames) {
  const int64_t target = Placement(command.at, bufferStart, frames);
  if (!command.samples || command.frames <= 0 || command.player < 0 || command.player >= kMaxPlayers) {
    if (command.samples) {
      SampleBlock block = std::move(command.samples);
      if (!released_.Push(block)) unreleased_.push_back(std::move(block));
    }
    return;
  }
  Voice& v = FreeVoice();
  v.active = true;
  v.main = command.main;
  v.loop = command.loop;
  v.stopping = false;
  v.player = command.player;
  v.block = std::move(command.samples);
  v.data = v.block->data();
  v.frames = command.frames;
  v.channels = std::max(command.channels, 1);
  v.step = static_cast<double>(command.frequency) / static_cast<double>(sampleRate_);
  v.startAt = target + command.delay;
  v.stopAt = INT64_MAX;
  v.scale = command.volume;
  // A voice that should already be sounding (its frame's commands came late) joins at the
  // position the game expects, so it stays in time with everything started with it.
  int64_t skip = command.offset;
  if (v.startAt < bufferStart) {
    skip += bufferStart - v.startAt;
    v.startAt = bufferStart;
  }
  v.pos = static_cast<double>(skip) * v.step;
  if (v.loop) v.pos = std::fmod(v.pos, static_cast<double>(v.frames));
  if (!v.loop && v.pos >= v.frames) {
    Release(v);
    return;
  }
  // From the clip's start the first sample sounds at full gain (a drum's attack stays sharp);
  // joining in the middle fades in, as a jump into a waveform would click, and so does a start
  // asked to (one that takes over from other sounds fading out).
  const float g = TargetGain(v);
  v.gain = skip == 0 && !command.fadeIn ? g : 0.0f;
  v.rampTarget = v.gain;
  v.rampLeft = 0;
}

void Mixer::SetWaitingGain(int player, int64_t bufferStart) {
  // A scheduled voice that has not sounded yet starts at the new level, without a ramp from the
  // old one (a character muted while its bar's sound waits stays silent).
  for (Voice& v : voices_) {
    if (!v.active || v.player != player || v.startAt < bufferStart || v.gain == 0.0f) continue;
    v.gain = TargetGain(v);
    v.rampTarget = v.gain;
    v.rampLeft = 0;
  }
}

void Mixer::StopVoices(int player, bool mainOnly, int64_t at) {
  for (Voice& v : voices_) {
    if (!v.active || v.player != player || (!v.main && mainOnly)) continue;
    // A voice scheduled for later than the stop has not sounded: it simply never starts.
    if (v.startAt >= at && v.startAt >= position_) {
      Release(v);
      continue;
    }
    v.stopAt = std::min(v.stopAt, at);
  }
}

Mixer::Voice& Mixer::FreeVoice() {
  for (Voice& v : voices_) {
    if (!v.active) return v;
  }
  // All voices busy: the oldest one-shot (or the oldest voice) makes room.
  Voice* oldest = nullptr;
  for (Voice& v : voices_) {
    if (!oldest || (!v.main && oldest->main) || (v.main == oldest->main && v.startAt < oldest->startAt)) oldest = &v;
  }
  Release(*oldest);
  return *oldest;
}

void Mixer::Release(Voice& voice) {
  voice.active = false;
  voice.data = nullptr;
  if (voice.block && !released_.Push(voice.block)) unreleased_.push_back(std::move(voice.block));
  voice.block.reset();
}

float Mixer::TargetGain(const Voice& voice) const {
  if (voice.stopping) return 0.0f;
  return playerVolume_[voice.player] * voice.scale;
}

void Mixer::RenderBlock(float* stereo, int frames, int64_t bufferStart) {
  std::memset(stereo, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
  for (Voice& v : voices_) {
    if (v.active) RenderVoice(v, stereo, frames, bufferStart);
  }
  // The listener volume, ramped so that a slider move does not click.
  if (masterGain_ != listener_) {
    const int n = std::min(frames, kFadeFrames);
    const float step = (listener_ - masterGain_) / static_cast<float>(kFadeFrames);
    for (int i = 0; i < n; ++i) {
      masterGain_ = std::fabs(listener_ - masterGain_) <= std::fabs(step) ? listener_ : masterGain_ + step;
      stereo[2 * i] *= masterGain_;
      stereo[2 * i + 1] *= masterGain_;
    }
    if (n < frames) {
      masterGain_ = listener_;
      for (int i = 2 * n; i < 2 * frames; ++i) stereo[i] *= masterGain_;
    }
  } else if (masterGain_ != 1.0f) {
    for (int i = 0; i < 2 * frames; ++i) stereo[i] *= masterGain_;
  }
  limiter_.Process(stereo, frames);
}

void Mixer::RenderVoice(Voice& v, float* stereo, int frames, int64_t bufferStart) {
  int i = static_cast<int>(std::max<int64_t>(v.startAt - bufferStart, 0));
  while (i < frames && v.active) {
    int end = frames;
    if (!v.stopping) {
      const int64_t stopRel = v.stopAt - bufferStart;
      if (stopRel <= i) {
        v.stopping = true;
        continue;
      }
      if (stopRel < frames) end = static_cast<int>(stopRel);
    }
    // Gain: steady, or a linear ramp towards the target over the fade time.
    const float target = TargetGain(v);
    if (target != v.rampTarget) {
      v.rampTarget = target;
      v.rampLeft = v.gain == target ? 0 : kFadeFrames;
    }
    float step = 0.0f;
    if (v.rampLeft > 0) {
      step = (v.rampTarget - v.gain) / static_cast<float>(v.rampLeft);
      end = std::min(end, i + v.rampLeft);
    }
    if (v.stopping && v.rampLeft == 0 && v.gain == 0.0f) {
      Release(v);
      return;
    }
    const int span = end - i;
    const int done = MixSpan(v, stereo + 2 * i, span, v.gain, step);
    if (v.rampLeft > 0) {
      v.rampLeft -= done;
      v.gain = v.rampLeft == 0 ? v.rampTarget : v.gain + step * static_cast<float>(done);
    }
    if (done < span) {  // a one-shot ran out of samples
      Release(v);
      return;
    }
    i = end;
  }
}

int Mixer::MixSpan(Voice& v, float* out, int frames, float gain, float gainStep) {
  if (v.step != 1.0 || v.channels > 2) return MixResampled(v, out, frames, gain, gainStep);
  const bool ramp = gainStep != 0.0f;
  if (ramp) FillRamp(ramp_.data(), frames, gain, gainStep);
  const float g = gain * Pcm16::kToFloat;
  int done = 0;
  while (done < frames) {
    const int at = static_cast<int>(v.pos);
    int n = std::min(frames - done, v.frames - at);
    if (n <= 0) {
      if (!v.loop) break;
      v.pos = 0.0;  // seamless: the next output frame is the clip's first frame
      continue;
    }
    const int16_t* src = v.data + static_cast<size_t>(at) * static_cast<size_t>(v.channels);
    const float* gains = ramp_.data() + 2 * done;
    if (v.channels == 2) {
      ramp ? AddStereoRamp(out + 2 * done, src, n, gains) : AddStereo(out + 2 * done, src, n, g);
    } else {
      ramp ? AddMonoRamp(out + 2 * done, src, n, gains) : AddMono(out + 2 * done, src, n, g);
    }
    v.pos += n;
    done += n;
  }
  return done;
}

int Mixer::MixResampled(Voice& v, float* out, int frames, float gain, float gainStep) {
  const double length = static_cast<double>(v.frames);
  const int ch = v.channels;
  const int right = ch > 1 ? 1 : 0;
  int done = 0;
  for (; done < frames; ++done) {
    if (v.pos >= length) {
      if (!v.loop) break;
      v.pos -= length;
    }
    const int i0 = std::min(static_cast<int>(v.pos), v.frames - 1);
    // The neighbour of the last frame is the first one when looping, so the loop point is
    // interpolated like any other point.
    const int i1 = i0 + 1 < v.frames ? i0 + 1 : (v.loop ? 0 : i0);
    const float t = static_cast<float>(v.pos - i0);
    const int16_t* a = v.data + static_cast<size_t>(i0) * static_cast<size_t>(ch);
    const int16_t* b = v.data + static_cast<size_t>(i1) * static_cast<size_t>(ch);
    const float g = gain + gainStep * static_cast<float>(done);
    const float al = Sample(a), bl = Sample(b), ar = Sample(a + right), br = Sample(b + right);
    out[2 * done] += g * (al + (bl - al) * t);
    out[2 * done + 1] += g * (ar + (br - ar) * t);
    v.pos += v.step;
  }
  return done;
}

}  // namespace engine
