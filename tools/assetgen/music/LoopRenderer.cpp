#include "music/LoopRenderer.h"

#include <cmath>

#include "music/LoopMaster.h"
#include "music/Song.h"

namespace music {

StereoBuffer LoopRenderer::RenderRaw(const LoopDesign& design) {
  const Song& song = Song::For(design.side);
  const size_t loop = song.loopFrames();
  // Every note is added around the loop: a lead-in before the first beat sounds at the end,
  // a tail past the end rings on into the start, as when the loop repeats.
  StereoBuffer out(loop), reverbIn(loop), echoSend(loop);
  uint64_t seed = 1;
  for (const Track& track : design.tracks) {
    for (const Note& note : track.notes) {
      NoteEvent event;
      event.hz = MidiToHz(note.pitch);
      event.seconds = note.length * song.secondsPerBeat();
      event.velocity = note.velocity;
      event.variant = note.variant;
      event.seed = seed++;
      const std::vector<float> sound = track.instrument->Render(event);
      const auto lead = static_cast<long long>(FramesOf(track.instrument->LeadIn(event)));
      const long long start = static_cast<long long>(song.FrameOf(note.beat)) - lead;
      const float pan = track.pan + note.pan;
      out.AddMonoAround(sound, start, track.gain, pan);
      if (track.reverb > 0.0f) reverbIn.AddMonoAround(sound, start, track.gain * track.reverb, pan);
      if (track.echo > 0.0f) echoSend.AddMonoAround(sound, start, track.gain * track.echo, pan);
    }
  }
  // The effects run around the loop too, so their tails ring into the start.
  const StereoBuffer echoes = EchoDelay(design.echo).ProcessLoop(echoSend);
  reverbIn.Add(echoes, 0.5f);
  out.Add(echoes, 1.0f);
  out.Add(Reverb(design.reverb).ProcessLoop(reverbIn), 1.0f);
  return out;
}

StereoBuffer LoopRenderer::Render(const LoopDesign& design) {
  StereoBuffer loop = RenderRaw(design);
  LoopMaster::Settings settings;
  settings.targetLufs = design.role == Role::Beats ? kBeatsTargetLufs : kTargetLufs;
  settings.ceiling = kCeiling;
  LoopMaster(settings).Apply(loop);
  return loop;
}

}  // namespace music
