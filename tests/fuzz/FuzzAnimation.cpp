// Animation data as a designer file holds it: parsed within the bounds resources are read in,
// read into states and sampled across (and past) their length.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/core/Runtime.h"
#include "platform/render/AnimationClip.h"
#include "platform/resources/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc;
  if (!fuzz::ReadDesignerJson(data, size, doc)) return 0;
  const auto& states = doc.is_object() && doc.contains("states") ? doc["states"] : doc;
  if (!states.is_array()) return 0;
  for (size_t i = 0; i < states.size(); ++i) {
    engine::JsonReader reader("fuzz");
    auto clip = engine::AnimationClip::FromJson(states[i], reader, "states[" + std::to_string(i) + "]");
    if (!clip) continue;
    for (const float t : {-1.0f, 0.0f, 0.37f, 1.0f, 2.5f, 1e9f}) {
      const float clipTime = clip->ClipTime(t);
      for (const auto& track : clip->tracks) clip->Sample(track, clipTime);
    }
  }
  return 0;
}
