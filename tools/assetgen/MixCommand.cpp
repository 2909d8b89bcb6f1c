#include "MixCommand.h"

#include <memory>

#include "music/Designs.h"
#include "music/LoopRenderer.h"
#include "music/Song.h"
#include "music/SoundFile.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Pcm16.h"

std::string RunMixCommand(const std::string& sideName, const std::vector<std::string>& kinds,
                          const std::filesystem::path& out) {
  music::Side side;
  if (!music::ParseSide(sideName, side)) return "unknown side " + sideName + " (Cute or Scary)";
  const size_t loop = music::Song::For(side).loopFrames();
  std::vector<std::shared_ptr<const std::vector<int16_t>>> clips;
  for (const std::string& kind : kinds) {
    auto design = music::DesignLoop(side, kind);
    if (!design) return "unknown kind " + kind;
    // As the game holds its loops: 16-bit.
    const std::vector<float> loopSamples = music::LoopRenderer::Render(*design).Interleaved();
    auto pcm = std::make_shared<std::vector<int16_t>>(loopSamples.size());
    engine::Pcm16::FromFloat(loopSamples.data(), pcm->data(), pcm->size());
    clips.push_back(std::move(pcm));
  }
  // The game's mixer in lockstep (no device latency): every character's clip starts as a
  // one-shot on the same output sample at each of two bar starts, as on the stage.
  engine::Mixer mixer(music::kSampleRate, 0);
  std::vector<float> rendered(2 * 2 * loop, 0.0f);
  for (size_t bar = 0; bar < 2; ++bar) {
    for (size_t k = 0; k < clips.size(); ++k) {
      engine::MixCommand play;
      play.kind = engine::MixCommand::Kind::Play;
      play.player = static_cast<int>(k) + 1;
      play.at = static_cast<int64_t>(bar * loop);
      play.samples = clips[k];
      play.frames = static_cast<int>(loop);
      play.channels = 2;
      play.frequency = music::kSampleRate;
      if (!mixer.Send(play)) return "the mixer's command queue is full";
    }
    mixer.Render(rendered.data() + 2 * bar * loop, static_cast<int>(loop));
    while (mixer.released().Pop()) {
    }
  }
  return music::SoundFile::Write(out, music::StereoBuffer::FromInterleaved(rendered));
}
