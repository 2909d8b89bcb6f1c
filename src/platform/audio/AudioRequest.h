#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"

namespace engine {

// The container a requested sound is declared to be in.
enum class AudioType { Unknown, WAV, OGG, FLAC };

// One asynchronous sound load: done in a later frame than the one that made it, with either
// a clip or the text of what went wrong.
class AudioRequest {
 public:
  AudioRequest(std::string url, AudioType type, uint64_t frame) : url_(std::move(url)), type_(type), frame_(frame) {}

  const std::string& url() const { return url_; }
  AudioType type() const { return type_; }
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && clip_ != nullptr; }
  const std::string& error() const { return error_; }
  std::shared_ptr<SoundClip> clip() const { return clip_; }
  uint64_t frame() const { return frame_; }

  void Finish(std::shared_ptr<SoundClip> clip, std::string error) {
    clip_ = std::move(clip);
    error_ = std::move(error);
    done_ = true;
  }

 private:
  std::string url_;
  AudioType type_;
  uint64_t frame_;
  bool done_ = false;
  std::shared_ptr<SoundClip> clip_;
  std::string error_;
};

}  // namespace engine
