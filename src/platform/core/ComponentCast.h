#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"

namespace engine {

// dynamic_cast<T*>(component), remembered per component class. A dynamic_cast compares class
// names along the hierarchy, and the frame's searches of nodes for their components would do
// that for every component they pass. The step from the Component to its T part is the same for
// every object of one most-derived class, so it is found once per class (and thread).
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> steps;
  const std::type_info* type = &typeid(*c);
  auto it = steps.find(type);
  if (it == steps.end()) {
    T* t = dynamic_cast<T*>(c);
    const std::ptrdiff_t step = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
    it = steps.emplace(type, step).first;
  }
  return it->second == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace engine
