/*
 * Records from a sound file or a capture device into a clip, one capture at a time. Start opens a
 * source chosen by the settings and hands out the clip while keeping a share of it; each Update
 * then copies newly read samples in at position_, which wraps or ends the capture at the clip's
 * end. Close drops the source but leaves the clip and position_ as they are.
 */
#include "platform/audio/MicrophoneInput.h"

#include <algorithm>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/DeviceCapture.h"
#include "platform/audio/FileCapture.h"
#include "platform/core/Log.h"

namespace engine {

MicrophoneInput::MicrophoneInput(const AudioSettings& settings)
    : input_(settings.input), file_(settings.inputFile), fixedFps_(settings.fixedFps) {}

MicrophoneInput::~MicrophoneInput() { Close(); }

std::vector<std::string> MicrophoneInput::devices() const {
  switch (input_) {
    case AudioSettings::Input::None:
      return {};
    case AudioSettings::Input::File:
      return {"Sound file " + file_};
    case AudioSettings::Input::Device:
      return DeviceCapture::Devices();
  }
  return {};
}

std::unique_ptr<CaptureSource> MicrophoneInput::MakeSource() const {
  switch (input_) {
    case AudioSettings::Input::None:
      return nullptr;
    case AudioSettings::Input::File:
      return std::make_unique<FileCapture>(file_, fixedFps_);
    case AudioSettings::Input::Device:
      return std::make_unique<DeviceCapture>();
  }
  return nullptr;
}

std::shared_ptr<SoundClip> MicrophoneInput::Start(const std::string& device, bool loop, int seconds, int frequency) {
  // Runs before the checks, so even a Start that fails ends the capture in progress.
  Close();
  if (seconds <= 0 || frequency <= 0) {
    DebugLog("Microphone: cannot record " + std::to_string(seconds) + " s at " + std::to_string(frequency) + " Hz");
    return nullptr;
  }
  source_ = MakeSource();
  std::string error = "no microphone";
  if (!source_ || !source_->Open(device, frequency, error)) {
    for (const std::string& line : AlsaMessages::Take()) DebugLog(line);
    DebugLog("Microphone: cannot start recording (" + error + ")");
    source_.reset();
    return nullptr;
  }
  clip_ = std::make_shared<SoundClip>("Microphone", seconds * frequency, 1, frequency);
  refused_ = false;
  device_ = device;
  loop_ = loop;
  position_ = 0;
  recording_ = true;
  return clip_;
}

void MicrophoneInput::End(const std::string& /*device*/) {
  Close();
  // Only End rewinds the position; a clip that filled up keeps reporting its full length until End
  // or the next successful Start.
  position_ = 0;
}

bool MicrophoneInput::IsRecording(const std::string& /*device*/) const { return recording_; }

int MicrophoneInput::GetPosition(const std::string& /*device*/) const { return position_; }

bool MicrophoneInput::WasRefused(const std::string& /*device*/) const { return refused_; }

void MicrophoneInput::Update(double seconds) {
  if (!recording_ || !source_ || !clip_) return;
  // Asked on every update, since a refusal can come after Open has already succeeded.
  if (source_->refused()) {
    DebugLog("Microphone: the player refused the microphone");
    refused_ = true;
    Close();
    return;
  }
  const int frames = clip_->frames();
  // One clip length bounds a single read, so a looping clip wraps at most once per update.
  scratch_.resize(static_cast<size_t>(frames));
  size_t got = source_->Read(scratch_.data(), scratch_.size(), seconds);
  size_t used = 0;
  while (used < got && recording_) {
    // Never zero here, as position_ stays below frames while recording. With 100 frames, position
    // 80 and 50 read, 20 go to the end and 30 to the start.
    const size_t room = static_cast<size_t>(frames - position_);
    const size_t n = std::min(room, got - used);
    clip_->SetData(scratch_.data() + used, n, position_);
    used += n;
    position_ += static_cast<int>(n);
    if (position_ >= frames) {
      if (loop_) {
        position_ = 0;
      } else {
        // A clip that does not loop ends the capture when it is full.
        position_ = frames;
        // Clears recording_, which ends the loop and discards the rest of scratch_.
        Close();
      }
    }
  }
}

void MicrophoneInput::Close() {
  if (source_) source_->Close();
  source_.reset();
  recording_ = false;
}

}  // namespace engine
