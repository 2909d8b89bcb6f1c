// The microphone fed from a file (--mic-in) on any bytes, at the capture rates the game asks for,
// read in frames of game time as the recorder does.
#include <vector>

#include "FuzzSupport.h"
#include "platform/audio/FileCapture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzz::WriteInput("mic.wav", data, size);
  for (const int rate : {44100, 8000}) {
    engine::FileCapture capture(path.string(), 60);
    std::string error;
    if (!capture.Open("file", rate, error)) continue;
    std::vector<float> buffer(4096);
    for (int frame = 0; frame < 8; ++frame) capture.Read(buffer.data(), buffer.size(), 1.0 / 60.0);
    capture.Close();
  }
  return 0;
}
