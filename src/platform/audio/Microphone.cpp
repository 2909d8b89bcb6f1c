/*
 * Forwards each static call to the MicrophoneInput reached through AudioSystem::Get(), so no
 * recording state lives here and callers share one capture. The device name matters only in Start;
 * End and the queries act on the current capture whatever name they get.
 */
#include "platform/audio/Microphone.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MicrophoneInput.h"

namespace engine {

std::vector<std::string> Microphone::devices() { return AudioSystem::Get().microphone().devices(); }

std::shared_ptr<SoundClip> Microphone::Start(const std::string& device, bool loop, int seconds, int frequency) {
  return AudioSystem::Get().microphone().Start(device, loop, seconds, frequency);
}

void Microphone::End(const std::string& device) { AudioSystem::Get().microphone().End(device); }

bool Microphone::IsRecording(const std::string& device) { return AudioSystem::Get().microphone().IsRecording(device); }

bool Microphone::WasRefused(const std::string& device) { return AudioSystem::Get().microphone().WasRefused(device); }

int Microphone::GetPosition(const std::string& device) { return AudioSystem::Get().microphone().GetPosition(device); }

}  // namespace engine
