#pragma once

namespace engine {

// Registers the sound-clip loader with the current runtime's resources: .ogg, .wav and
// .flac files decoded once at load (the resources cache the clip).
void RegisterAudioLoaders();

}  // namespace engine
