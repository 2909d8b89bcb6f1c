// The sound file decoder on any bytes, as a declared WAV and as any sound file: a clip that
// decodes must be consistent (frames x channels samples, a positive rate).
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzz::WriteInput("input.wav", data, size);
  for (const bool requireWav : {true, false}) {
    const auto result = engine::SoundFileDecoder::Decode(path, requireWav);
    if (!result.clip) {
      if (result.error.empty()) std::abort();
      continue;
    }
    const engine::SoundClip& clip = *result.clip;
    if (clip.channels() <= 0 || clip.frequency() <= 0 || clip.frames() < 0) std::abort();
    volatile float sum = 0.0f;
    for (int i = 0; i < clip.frames() * clip.channels(); ++i) sum = sum + clip.sample(static_cast<size_t>(i));
  }
  return 0;
}
