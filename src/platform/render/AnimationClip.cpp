/*
 * Loads keyframed position, rotation and scale tracks from JSON and samples them at a given time.
 * FromJson reads and checks the fields, gives up at the first fault, and ends with Finish, which
 * sorts the keys and settles the duration. For playback, ClipTime turns a normalised time into
 * seconds and Sample evaluates a track there. Sampling relies on sorted keys, so Finish has to
 * come first.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/resources/JsonReader.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr float kTimeEpsilon = 1e-4f;

// Index of the last key at or before t (keys sorted, t inside their span).
template <class K>
size_t SegmentAt(const std::vector<K>& keys, float t) {
  // For keys at 0, 1 and 2 and t = 1, upper_bound stops at index 2, so the result is 1; of keys
  // sharing a time the last is chosen.
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return static_cast<size_t>(std::max<std::ptrdiff_t>(0, (after - keys.begin()) - 1));
}

// Bounds of keyed values: far beyond any dance, well inside a float.
constexpr float kMaxSeconds = 1.0e6f;
constexpr float kMaxValue = 1.0e6f;

// The chain stops at the first bad number, and the path tells which: "position[2][1]" is the x of
// the third position key.
bool ReadKey(const json& entry, const std::string& field, AnimationClip::Key<glm::vec3>& key, JsonReader& reader) {
  if (!entry.is_array() || entry.size() != 4) return reader.Fail(field, "[time, x, y, z]", entry);
  return reader.FloatValue(entry[0], field + "[0]", key.time, 0.0f, kMaxSeconds) &&
         reader.FloatValue(entry[1], field + "[1]", key.value.x, -kMaxValue, kMaxValue) &&
         reader.FloatValue(entry[2], field + "[2]", key.value.y, -kMaxValue, kMaxValue) &&
         reader.FloatValue(entry[3], field + "[3]", key.value.z, -kMaxValue, kMaxValue);
}

// Reads [[t,x,y,z],...] under `field` of the track; false (with the reason) when malformed.
bool ReadChannel(const json& track, const char* field, const std::string& where,
                 std::vector<AnimationClip::Key<glm::vec3>>& out, JsonReader& reader) {
  // A missing channel is accepted: it stays without keys, and Sample leaves that part of the pose
  // at its default.
  if (!track.contains(field)) return true;
  const json& keys = track[field];
  const std::string name = where + "." + field;
  if (!keys.is_array()) return reader.Fail(name, "a list of keys", keys);
  for (size_t i = 0; i < keys.size(); ++i) {
    AnimationClip::Key<glm::vec3> key;
    if (!ReadKey(keys[i], name + "[" + std::to_string(i) + "]", key, reader)) return false;
    out.push_back(key);
  }
  return true;
}

bool ReadTrack(const json& entry, const std::string& where, AnimationClip::Track& track, JsonReader& reader) {
  if (!entry.is_object()) return reader.Fail(where, "an object", entry);
  std::vector<AnimationClip::Key<glm::vec3>> euler;
  if (!reader.String(entry, "node", track.node, where) ||
      !ReadChannel(entry, "position", where, track.position, reader) ||
      !ReadChannel(entry, "rotation", where, euler, reader) ||
      !ReadChannel(entry, "scale", where, track.scale, reader)) {
    return false;
  }
  // Angles come in degrees and are converted once here, so that sampling can slerp: (0, 90, 0)
  // becomes a quarter turn about y.
  for (const auto& key : euler) track.rotation.push_back({key.time, glm::quat(glm::radians(key.value))});
  return true;
}

template <class K>
void SortKeys(std::vector<K>& keys) {
  // Stable, so keys sharing a time keep their order in the data. In mid-track such a pair makes a
  // jump: the curve runs to the first and goes on from the second.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const json& data, std::string* error) {
  JsonReader reader("animation data");
  auto clip = FromJson(data, reader, "state");
  if (!clip && error) *error = reader.error();
  return clip;
}

std::optional<AnimationClip> AnimationClip::FromJson(const json& data, JsonReader& reader, const std::string& where) {
  if (!data.is_object()) {
    reader.Fail(where, "an object", data);
    return std::nullopt;
  }
  AnimationClip clip;
  std::string interpolation = "linear";
  const bool fields = reader.String(data, "name", clip.name, where) &&
                      reader.Float(data, "duration", clip.duration, 0.0f, kMaxSeconds, where) &&
                      reader.Bool(data, "loop", clip.loop, where) &&
                      reader.String(data, "interpolation", interpolation, where);
  if (!fields) return std::nullopt;
  if (clip.name.empty()) {
    reader.Fail(where + ".name", "a state needs a name");
    return std::nullopt;
  }
  if (interpolation == "smooth") {
    clip.interpolation = Interpolation::kSmooth;
  } else if (interpolation != "linear") {
    reader.Fail(where + ".interpolation", "\"linear\" or \"smooth\"", data["interpolation"]);
    return std::nullopt;
  }
  const json& tracks = data.contains("tracks") ? data["tracks"] : json::array();
  if (!tracks.is_array()) {
    reader.Fail(where + ".tracks", "a list", tracks);
    return std::nullopt;
  }
  for (size_t i = 0; i < tracks.size(); ++i) {
    Track track;
    if (!ReadTrack(tracks[i], where + ".tracks[" + std::to_string(i) + "]", track, reader)) return std::nullopt;
    clip.tracks.push_back(std::move(track));
  }
  clip.Finish();
  return clip;
}

void AnimationClip::Finish() {
  float last = 0.0f;
  for (Track& track : tracks) {
    SortKeys(track.position);
    SortKeys(track.rotation);
    SortKeys(track.scale);
    if (!track.position.empty()) last = std::max(last, track.position.back().time);
    if (!track.rotation.empty()) last = std::max(last, track.rotation.back().time);
    if (!track.scale.empty()) last = std::max(last, track.scale.back().time);
  }
  // A positive duration from the data wins even when keys lie beyond it; otherwise the latest key
  // sets the length, and a clip without keys gets zero.
  if (duration <= 0.0f) duration = last;
}

float AnimationClip::ClipTime(float normalizedTime) const {
  if (duration <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f) * duration;
  // floor wraps negative times too: 2.25 gives 0.25 and -0.25 gives 0.75. Exactly 1 wraps to the
  // start, whereas a clip that does not loop holds its end.
  const float wrapped = normalizedTime - std::floor(normalizedTime);
  return wrapped * duration;
}

AnimationClip::Pose AnimationClip::Sample(const Track& track, float clipTime) const {
  Pose pose;
  if (!track.position.empty()) pose.position = SampleVector(track.position, clipTime);
  if (!track.rotation.empty()) pose.rotation = SampleRotation(track.rotation, clipTime);
  if (!track.scale.empty()) pose.scale = SampleVector(track.scale, clipTime);
  return pose;
}

// True when a looping clip's keys reach from its start to its end, so that last and first key meet
// at the seam; their values are not compared.
bool AnimationClip::Periodic(float firstTime, float lastTime) const {
  return loop && firstTime <= kTimeEpsilon && std::abs(lastTime - duration) <= kTimeEpsilon;
}

glm::vec3 AnimationClip::SampleVector(const std::vector<Key<glm::vec3>>& keys, float t) const {
  // Outside the keyed span the nearest end key holds, so the code below has at least two keys. The
  // list must not be empty, which Sample checks.
  if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const size_t n = keys.size();
  const size_t i = std::min(SegmentAt(keys, t), n - 2);
  const Key<glm::vec3>& a = keys[i];
  const Key<glm::vec3>& b = keys[i + 1];
  const float h = b.time - a.time;
  if (h <= 0.0f) return b.value;
  const float s = (t - a.time) / h;
  if (interpolation == Interpolation::kLinear) return glm::mix(a.value, b.value, s);

  // Hermite curve with tangents from the neighbouring keys. A looping clip whose keys span the
  // whole clip takes its neighbours across the seam, so the curve has no kink there; the open
  // ends of other clips come to rest (zero tangent).
  const bool periodic = Periodic(keys.front().time, keys.back().time) && n >= 3;
  // The end keys share one moment of the loop, so the neighbour is the next key inwards, shifted
  // by a whole clip. With keys at 0, 1 and 2 and duration 2, index -1 is the key at 1 moved to -1,
  // and index 3 the same key moved to 3.
  auto neighbour = [&](std::ptrdiff_t k) -> std::optional<Key<glm::vec3>> {
    if (k >= 0 && k < static_cast<std::ptrdiff_t>(n)) return keys[static_cast<size_t>(k)];
    if (!periodic) return std::nullopt;
    if (k < 0) return Key<glm::vec3>{keys[n - 2].time - duration, keys[n - 2].value};
    return Key<glm::vec3>{keys[1].time + duration, keys[1].value};
  };
  // Slope between the two neighbours, per second: values 0 and 6 at times 0 and 2 give 3.
  auto tangent = [&](std::ptrdiff_t k) -> glm::vec3 {
    auto before = neighbour(k - 1);
    auto after = neighbour(k + 1);
    if (!before || !after || after->time - before->time <= 0.0f) return glm::vec3(0.0f);
    return (after->value - before->value) / (after->time - before->time);
  };
  const auto index = static_cast<std::ptrdiff_t>(i);
  // The curve runs over s from 0 to 1 and not over seconds, so the slopes are scaled by the
  // segment's length.
  const glm::vec3 ma = tangent(index) * h;
  const glm::vec3 mb = tangent(index + 1) * h;
  const float s2 = s * s, s3 = s2 * s;
  // At s = 0 the weights leave a, at s = 1 they leave b; halfway they are 0.5, 0.125, 0.5 and
  // -0.125.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * ma + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * mb;
}

// Rotations are slerped in both interpolation modes; kSmooth shapes positions and scales alone.
glm::quat AnimationClip::SampleRotation(const std::vector<Key<glm::quat>>& keys, float t) const {
  if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const size_t i = std::min(SegmentAt(keys, t), keys.size() - 2);
  const Key<glm::quat>& a = keys[i];
  const Key<glm::quat>& b = keys[i + 1];
  const float h = b.time - a.time;
  if (h <= 0.0f) return b.value;
  return glm::normalize(glm::slerp(a.value, b.value, (t - a.time) / h));
}

}  // namespace engine
