#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr float kTimeEpsilon = 1e-4f;

// Index of the last key at or before t (keys sorted, t inside their span).
template <class K>
size_t SegmentAt(const std::vector<K>& keys, float t) {
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return static_cast<size_t>(std::max<std::ptrdiff_t>(0, (after - keys.begin()) - 1));
}

bool ReadKey(const json& entry, float& time, glm::vec3& value) {
  if (!entry.is_array() || entry.size() != 4) return false;
  for (const auto& n : entry) {
    if (!n.is_number()) return false;
  }
  time = entry[0].get<float>();
  value = {entry[1].get<float>(), entry[2].get<float>(), entry[3].get<float>()};
  return std::isfinite(time) && time >= 0.0f;
}

// Reads [[t,x,y,z],...] under `field` of the track; false (with the reason) when malformed.
bool ReadChannel(const json& track, const char* field, std::vector<AnimationClip::Key<glm::vec3>>& out,
                 std::string& error) {
  if (!track.contains(field)) return true;
  const json& keys = track[field];
  if (!keys.is_array()) {
    error = std::string("\"") + field + "\" is not a list of keys";
    return false;
  }
  for (const auto& entry : keys) {
    AnimationClip::Key<glm::vec3> key;
    if (!ReadKey(entry, key.time, key.value)) {
      error = std::string("a key of \"") + field + "\" is not [time, x, y, z] with time >= 0";
      return false;
    }
    out.push_back(key);
  }
  return true;
}

template <class K>
void SortKeys(std::vector<K>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const json& data, std::string* error) {
  std::string reason;
  auto fail = [&](std::string why) -> std::optional<AnimationClip> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!data.is_object()) return fail("a state is not an object");
  AnimationClip clip;
  clip.name = data.value("name", std::string());
  if (clip.name.empty()) return fail("a state has no name");
  const std::string where = "state \"" + clip.name + "\": ";
  const json& duration = data.contains("duration") ? data["duration"] : json();
  if (!duration.is_null() && (!duration.is_number() || duration.get<float>() < 0.0f)) {
    return fail(where + "\"duration\" is not a number >= 0");
  }
  clip.duration = duration.is_number() ? duration.get<float>() : 0.0f;
  clip.loop = data.value("loop", false);
  const std::string interpolation = data.value("interpolation", std::string("linear"));
  if (interpolation == "smooth") {
    clip.interpolation = Interpolation::kSmooth;
  } else if (interpolation != "linear") {
    return fail(where + "\"interpolation\" is neither \"linear\" nor \"smooth\"");
  }
  const json& tracks = data.contains("tracks") ? data["tracks"] : json::array();
  if (!tracks.is_array()) return fail(where + "\"tracks\" is not a list");
  for (const auto& entry : tracks) {
    if (!entry.is_object()) return fail(where + "a track is not an object");
    Track track;
    track.node = entry.value("node", std::string());
    std::vector<Key<glm::vec3>> euler;
    if (!ReadChannel(entry, "position", track.position, reason) || !ReadChannel(entry, "rotation", euler, reason) ||
        !ReadChannel(entry, "scale", track.scale, reason)) {
      return fail(where + "track \"" + track.node + "\": " + reason);
    }
    for (const auto& key : euler) track.rotation.push_back({key.time, glm::quat(glm::radians(key.value))});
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
  if (duration <= 0.0f) duration = last;
}

float AnimationClip::ClipTime(float normalizedTime) const {
  if (duration <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f) * duration;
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

bool AnimationClip::Periodic(float firstTime, float lastTime) const {
  return loop && firstTime <= kTimeEpsilon && std::abs(lastTime - duration) <= kTimeEpsilon;
}

glm::vec3 AnimationClip::SampleVector(const std::vector<Key<glm::vec3>>& keys, float t) const {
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
  auto neighbour = [&](std::ptrdiff_t k) -> std::optional<Key<glm::vec3>> {
    if (k >= 0 && k < static_cast<std::ptrdiff_t>(n)) return keys[static_cast<size_t>(k)];
    if (!periodic) return std::nullopt;
    if (k < 0) return Key<glm::vec3>{keys[n - 2].time - duration, keys[n - 2].value};
    return Key<glm::vec3>{keys[1].time + duration, keys[1].value};
  };
  auto tangent = [&](std::ptrdiff_t k) -> glm::vec3 {
    auto before = neighbour(k - 1);
    auto after = neighbour(k + 1);
    if (!before || !after || after->time - before->time <= 0.0f) return glm::vec3(0.0f);
    return (after->value - before->value) / (after->time - before->time);
  };
  const auto index = static_cast<std::ptrdiff_t>(i);
  const glm::vec3 ma = tangent(index) * h;
  const glm::vec3 mb = tangent(index + 1) * h;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * ma + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * mb;
}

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
