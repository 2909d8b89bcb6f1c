/*
 * Forwards the listener volume to the current AudioSystem, which holds the value; nothing is
 * stored here.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }

float AudioListener::volume() { return AudioSystem::Get().listenerVolume(); }

}  // namespace engine
