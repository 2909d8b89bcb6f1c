/*
 * Turns loaded animation data into per-layer playback and writes the sampled poses onto nodes.
 * Loading fills the state map, the bool rules and the default state; Play then binds a layer to a
 * clip from that map. Update advances the layer times, lets the rules switch states and samples
 * the layers in index order. The default state and the rules both start states through Play, so a
 * switch from either resets the layer's time and start frame.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
// Lives as long as the program, so currentState can return a reference to it when a layer has no
// clip.
const std::string kNoState;
}

Animator::Animator(const nlohmann::json& data) { Load(data); }

// A top level of the wrong shape stops the load before anything is added. After that, a bad entry
// only turns the result false, and what loaded before or after it stays.
bool Animator::Load(const nlohmann::json& data, const std::string& source) {
  JsonReader reader(source);
  auto report = [&] {
    DebugLog("Animator: " + reader.error());
    return false;
  };
  if (!data.is_object()) {
    reader.Fail("animation", "an object", data);
    return report();
  }
  // One arm of the conditional is a temporary, so the result is one too, a copy of the list when
  // the key exists. The const reference keeps it alive to the end of the function. An absent key
  // becomes an empty list and its loop does not run.
  const nlohmann::json& states = data.contains("states") ? data["states"] : nlohmann::json::array();
  const nlohmann::json& rules = data.contains("boolStates") ? data["boolStates"] : nlohmann::json::array();
  if (!states.is_array()) reader.Fail("states", "a list", states);
  if (!rules.is_array()) reader.Fail("boolStates", "a list", rules);
  if (!reader.ok()) return report();
  bool ok = true;
  // A malformed state is left out and reported; the others load.
  for (size_t i = 0; i < states.size(); ++i) {
    // Each state gets its own reader, so the error logged below is that entry's own.
    JsonReader one(source);
    if (auto clip = AnimationClip::FromJson(states[i], one, "states[" + std::to_string(i) + "]")) {
      AddState(std::move(*clip));
    } else {
      DebugLog("Animator: " + one.error());
      ok = false;
    }
  }
  // The call stands to the left of &&, so rules after a malformed one are still loaded; the other
  // order would skip them.
  for (size_t i = 0; i < rules.size(); ++i)
    ok = LoadBoolState(rules[i], source, "boolStates[" + std::to_string(i) + "]") && ok;
  std::string state;
  if (!reader.String(data, "default", state)) return report();
  // Data without the key keeps a default set earlier, for example by a previous Load.
  if (data.contains("default")) SetDefaultState(state);
  return ok;
}

// The && chain ends at the first field that fails, and the rule is added only after all four reads
// succeed, so no half-filled rule gets in.
bool Animator::LoadBoolState(const nlohmann::json& entry, const std::string& source, const std::string& where) {
  JsonReader reader(source);
  BoolState rule;
  if (!entry.is_object() || !entry.contains("param")) {
    reader.Fail(where, "an object with \"param\", \"whenTrue\" and \"whenFalse\"", entry);
  } else if (reader.String(entry, "param", rule.param, where) &&
             reader.String(entry, "whenTrue", rule.whenTrue, where) &&
             reader.String(entry, "whenFalse", rule.whenFalse, where) &&
             reader.Int(entry, "layer", rule.layer, 0, kMaxLayers - 1, where)) {
    AddBoolState(std::move(rule));
    return true;
  }
  DebugLog("Animator: " + reader.error());
  return false;
}

bool Animator::LoadResource(const std::string& path) {
  auto data = Resources::Get().LoadJson(path);
  return data && Load(*data, path);
}

void Animator::AddState(AnimationClip clip) {
  // Finishing sorts the keys, so it has to happen before the clip becomes const and shared. The
  // overload for shared clips stores them as they are.
  clip.Finish();
  AddState(std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animator::AddState(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  const std::string name = clip->name;
  // A second state of the same name replaces the first in the map; a layer already playing the old
  // clip keeps it through its own pointer.
  states_[name] = std::move(clip);
}

void Animator::AddBoolState(BoolState rule) { boolStates_.push_back(std::move(rule)); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  auto it = states_.find(state);
  if (it == states_.end() || layer < 0 || layer >= kMaxLayers) {
    DebugLog("Animator: no state \"" + state + "\" on layer " + std::to_string(layer) + " of " + node().name());
    return;
  }
  // Playing on layer 2 of a fresh animator creates layers 0 to 2, and the first two have no clip,
  // which is why the loops over layers test for one.
  if (layers_.size() <= static_cast<size_t>(layer)) layers_.resize(static_cast<size_t>(layer) + 1);
  Layer& l = layers_[static_cast<size_t>(layer)];
  l.clip = it->second;
  // With a duration of 2 s, a normalised time of 2.25 becomes 4.5 s in a looping clip and is cut
  // to 2 s in another. Negative values start at 0.
  l.time = std::max(0.0f, normalizedTime) * l.clip->duration;
  if (!l.clip->loop) l.time = std::min(l.time, l.clip->duration);
  l.startFrame = scene().runtime().time().frameCount();
  // The pose is written at once, without waiting for the next Update. On a disabled animator the
  // layer is set but no node moves.
  if (isActiveAndEnabled()) Apply();
}

void Animator::SetBool(const std::string& name, bool value) {
  // A parameter that was never set reads as false, so its rules play whenFalse until it is set
  // here.
  bools_[name] = value;
  ApplyBoolStates();
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

const std::string& Animator::currentState(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kNoState;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return l.clip ? l.clip->name : kNoState;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (!l.clip) return 0.0f;
  // A clip without length counts as finished, which also avoids dividing by zero.
  if (l.clip->duration <= 0.0f) return 1.0f;
  return l.time / l.clip->duration;
}

void Animator::Start() {
  // The default goes first: once it plays on layer 0, a rule for that layer that does not name it
  // leaves it alone.
  PlayDefault();
  ApplyBoolStates();
}

void Animator::Update() {
  // Repeated here so that a default set after Start still begins while layer 0 is empty.
  PlayDefault();
  const Time& time = scene().runtime().time();
  const float step = time.deltaTime() * speed;
  for (Layer& l : layers_) {
    // A state that began earlier in this frame is shown at its start time in this frame.
    if (!l.clip || l.startFrame == time.frameCount()) continue;
    l.time += step;
    if (!l.clip->loop) l.time = std::min(l.time, l.clip->duration);
  }
  // Checked each frame as well as in SetBool: if a caller plays whenFalse while the parameter is
  // true, whenTrue starts here.
  ApplyBoolStates();
  Apply();
}

void Animator::PlayDefault() {
  if (defaultState_.empty() || !currentState(0).empty()) return;
  Play(defaultState_, 0, 0.0f);
}

void Animator::ApplyBoolStates() {
  for (const BoolState& rule : boolStates_) {
    const std::string& target = GetBool(rule.param) ? rule.whenTrue : rule.whenFalse;
    const std::string& current = currentState(rule.layer);
    // An empty target means the rule has nothing to play for this value, so the layer continues. A
    // target already playing is not restarted.
    if (target.empty() || current == target) continue;
    // Another state played on purpose keeps the layer until it is one of the rule's again.
    if (!current.empty() && current != rule.whenTrue && current != rule.whenFalse) continue;
    Play(target, rule.layer, 0.0f);
  }
}

void Animator::Apply() {
  for (const Layer& l : layers_) {
    if (!l.clip) continue;
    const float normalized = l.clip->duration > 0.0f ? l.time / l.clip->duration : 0.0f;
    const float clipTime = l.clip->ClipTime(normalized);
    for (const AnimationClip::Track& track : l.clip->tracks) {
      Node* target = Target(track.node);
      if (!target) continue;
      const AnimationClip::Pose pose = l.clip->Sample(track, clipTime);
      // Only real changes are written, so a held pose leaves the placement caches (physics) alone.
      if (pose.position && *pose.position != target->localPosition()) target->SetLocalPosition(*pose.position);
      if (pose.rotation && *pose.rotation != target->localRotation()) target->SetLocalRotation(*pose.rotation);
      if (pose.scale && *pose.scale != target->localScale()) target->SetLocalScale(*pose.scale);
    }
  }
}

Node* Animator::Target(const std::string& path) {
  if (path.empty()) return &node();
  auto it = targets_.find(path);
  if (it != targets_.end()) {
    Node* cached = it->second.get();
    // A cached node counts only while it exists and is still below this animator; otherwise the
    // path is searched again.
    if (cached && cached->IsDescendantOf(&node())) return cached;
  }
  Node* found = node().Find(path);
  // A failed search is stored as null and does not stop later ones, so a child added afterwards is
  // found. The set of missing paths limits the log to one line per path.
  targets_[path] = found;
  if (!found && missing_.insert(path).second) {
    DebugLog("Animator: " + node().name() + " has no child \"" + path + "\"; its track is skipped");
  }
  return found;
}

}  // namespace engine
