#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/AnimationClip.h"

namespace engine {

class Node;

// Plays animation states (keyframed transform tracks) on the nodes below its own, advancing with
// the frame's scaled time while enabled. Each layer plays one state; later layers write over
// earlier ones where they animate the same channel. A disabled animator neither advances nor
// writes, so its nodes hold still. Bool parameters can drive states: a bool state names the
// state to play while the parameter is true and the one while it is false.
class Animator : public Component {
 public:
  // While the layer plays one of the two states (or nothing), the parameter picks which.
  struct BoolState {
    std::string param;
    std::string whenTrue;
    std::string whenFalse;
    int layer = 0;
  };

  float speed = 1.0f;
  // Layers an animator can play at once; a layer number past them is refused.
  static constexpr int kMaxLayers = 8;

  Animator() = default;
  // States, bool states and the default state from data (see docs/physics.md, "Animation data").
  explicit Animator(const nlohmann::json& data);

  // Adds what the data describes; false (with a log line per problem, naming `source` and the
  // field) when part of it is malformed: a malformed state or bool state is left out.
  bool Load(const nlohmann::json& data, const std::string& source = "animation data");
  // The same from a JSON resource ("Animations/Cute/Orange").
  bool LoadResource(const std::string& path);

  void AddState(AnimationClip clip);
  void AddState(std::shared_ptr<const AnimationClip> clip);
  void AddBoolState(BoolState rule);
  // Played on layer 0 when the animator starts with nothing playing there.
  void SetDefaultState(std::string state) { defaultState_ = std::move(state); }
  bool HasState(const std::string& state) const { return states_.count(state) != 0; }

  // Plays the state on the layer from the normalised time (0 = its start), restarting it when it
  // already plays. An unknown state is logged and changes nothing.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // The state the layer plays, or "" for none.
  const std::string& currentState(int layer = 0) const;
  // Time in the state over its duration: a state that does not loop stops at 1; a looping one
  // counts its runs (2.25 is a quarter into its third run).
  float normalizedTime(int layer = 0) const;

  void Start() override;
  void Update() override;

 private:
  struct Layer {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f;        // seconds since the state began
    uint64_t startFrame = 0;  // the frame in which it began: shown at its start time, advanced from the next
  };

  bool LoadBoolState(const nlohmann::json& entry, const std::string& source, const std::string& where);
  void ApplyBoolStates();
  void PlayDefault();
  void Apply();
  Node* Target(const std::string& path);

  std::map<std::string, std::shared_ptr<const AnimationClip>> states_;
  std::vector<BoolState> boolStates_;
  std::map<std::string, bool> bools_;
  std::string defaultState_;
  std::vector<Layer> layers_;
  std::map<std::string, Ref<Node>> targets_;
  std::set<std::string> missing_;  // paths already reported as missing
};

}  // namespace engine
