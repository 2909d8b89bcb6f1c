#pragma once

#include "platform/core/Object.h"

namespace engine {
class AudioPlayer;
}

// A looping clip faded toward full or silent volume a step per frame: the clip is decoded in the
// background and taken once ready, the player starts when the level leaves zero and stops when
// it comes back. The menu's music and the sorting board's backing loop each own one.
class LoopFader {
 public:
  struct Shape {
    const char* clip;
    float volume;
    float fadeInSeconds;
    float fadeOutSeconds;
  };

  explicit LoopFader(Shape shape) : _shape(shape) {}

  // Starts decoding the clip and readies the player (looping, silent).
  void Attach(engine::AudioPlayer& player);
  // Moves the level a frame of dt seconds toward the volume (wanted) or silence.
  void Step(bool wanted, float dt);

  float Level() const { return _level; }
  engine::AudioPlayer* Player() const { return _player.get(); }

 private:
  bool ClipReady();

  Shape _shape;
  engine::Ref<engine::AudioPlayer> _player;
  float _level = 0.0f;
  bool _clipAsked = false;  // the clip was taken from the resources (once its decoding was done)
};
