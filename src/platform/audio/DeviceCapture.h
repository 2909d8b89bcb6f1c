#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/CaptureSource.h"
#include "platform/audio/SampleRing.h"

namespace engine {

// An SDL capture device opened as mono float at the asked rate (SDL converts from whatever
// the hardware delivers); its callback fills a ring that the game thread drains.
class DeviceCapture : public CaptureSource {
 public:
  ~DeviceCapture() override;

  // The capture devices SDL knows of (empty when there are none).
  static std::vector<std::string> Devices();

  bool Open(const std::string& device, int frequency, std::string& error) override;
  void Close() override;
  size_t Read(float* out, size_t max, double seconds) override;
  bool refused() const override;

 private:
  static void Callback(void* user, Uint8* stream, int bytes);

  SDL_AudioDeviceID id_ = 0;
  bool subsystem_ = false;
  std::unique_ptr<SampleRing> ring_;
};

}  // namespace engine
