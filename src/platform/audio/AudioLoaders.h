#pragma once

#include <string>
#include <vector>

namespace engine {

// Registers the sound-clip loader with the current runtime's resources: .ogg, .wav and
// .flac files decoded once at load (the resources cache the clip).
void RegisterAudioLoaders();

// The file extensions of sound resources, in the order they are looked for.
const std::vector<std::string>& SoundExtensions();

}  // namespace engine
