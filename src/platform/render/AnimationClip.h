#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class JsonReader;

// One animation state: keyframed local position, rotation and scale of named nodes below an
// animator. Values are absolute local values; a channel without keys leaves the node's value
// alone. Position and scale are interpolated linearly or along smooth (Hermite) curves, rotation
// always by spherical interpolation along the short way between neighbouring keys.
class AnimationClip {
 public:
  enum class Interpolation { kLinear, kSmooth };

  template <class V>
  struct Key {
    float time = 0.0f;  // seconds from the start of the clip
    V value{};
  };

  struct Track {
    std::string node;  // path of names below the animator's node ("Body/Head"); "" is that node itself
    std::vector<Key<glm::vec3>> position;
    std::vector<Key<glm::quat>> rotation;
    std::vector<Key<glm::vec3>> scale;
  };

  // What a track gives at one moment; a channel without keys is empty.
  struct Pose {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
  };

  std::string name;
  float duration = 0.0f;
  bool loop = false;
  Interpolation interpolation = Interpolation::kLinear;
  std::vector<Track> tracks;

  // Reads one state from data (see docs/physics.md, "Animation data"). Empty, with the reason in
  // `error`, when the data is malformed.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& data, std::string* error = nullptr);
  // The same, reporting the first problem through the reader as found at `where` ("states[2]").
  static std::optional<AnimationClip> FromJson(const nlohmann::json& data, JsonReader& reader,
                                               const std::string& where);

  // The clip time in seconds for a normalised time (time over duration): wrapped for a looping
  // clip, held at the end for another.
  float ClipTime(float normalizedTime) const;
  Pose Sample(const Track& track, float clipTime) const;

  // Sorts keys by time and, when no duration was given, takes the last key's time.
  void Finish();

 private:
  glm::vec3 SampleVector(const std::vector<Key<glm::vec3>>& keys, float t) const;
  glm::quat SampleRotation(const std::vector<Key<glm::quat>>& keys, float t) const;
  bool Periodic(float firstTime, float lastTime) const;
};

}  // namespace engine
