#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioRequest.h"
#include "platform/audio/SoundFileDecoder.h"

namespace engine {

// The sound loads in flight. Each is decoded on a worker thread as soon as it is asked for, and
// handed to its request at the start of a later frame than the one that made it, on the game
// thread. A lockstep run (`waitForDecodes`: headless, or a fixed frame rate) completes every
// load at the start of the very next frame, waiting for the worker there if it is not done yet,
// so the run is the same every time; a real-time run completes a load at the first frame start
// after its decoding has finished and never waits, so no frame stalls on a decode.
class AudioLoadQueue {
 public:
  explicit AudioLoadQueue(bool waitForDecodes = true) : wait_(waitForDecodes) {}
  ~AudioLoadQueue();
  AudioLoadQueue(const AudioLoadQueue&) = delete;
  AudioLoadQueue& operator=(const AudioLoadQueue&) = delete;

  void Add(std::shared_ptr<AudioRequest> request);
  void Complete(uint64_t frame);
  // Completes one request now, waiting for its decoding if need be (for a load that cannot
  // wait for a frame start).
  void Finish(AudioRequest& request);
  size_t pending() const { return pending_.size(); }

 private:
  struct Job {
    std::shared_ptr<AudioRequest> request;
    SoundFileDecoder::Result result;  // written by the worker, under the lock
    bool decoded = false;
  };

  static SoundFileDecoder::Result Decode(const AudioRequest& request);
  void Work();

  const bool wait_;
  std::vector<std::shared_ptr<Job>> pending_;  // game thread only
  std::mutex mutex_;
  std::condition_variable wake_;     // the worker: a job or the stop
  std::condition_variable decoded_;  // the game thread: a job decoded
  std::deque<std::shared_ptr<Job>> todo_;
  bool stop_ = false;
  std::thread worker_;  // started with the first load
};

}  // namespace engine
