#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

// Base of the components that exist once in the scene. Instance() returns the one remembered,
// or, when none is remembered or it has been destroyed, searches the scene (inactive nodes
// included) and remembers what it finds. The last one created wins; duplicates are not checked.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (!_instance) {
      engine::Runtime* rt = engine::Runtime::TryGet();
      _instance.Reset(rt ? rt->scene().FindObjectOfType<T>(true) : nullptr);
    }
    return _instance.get();
  }

 protected:
  // The creation step; derived classes that override it call this first.
  void Awake() override { _instance.Reset(static_cast<T*>(this)); }

 private:
  static inline engine::Ref<T> _instance;
};
