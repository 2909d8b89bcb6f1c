#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"

// Base of every window: a window is open exactly when its node is active by its own flag.
class WindowCore : public engine::Component {
 public:
  virtual void Show() { node().SetActive(true); }
  virtual void Hide() { node().SetActive(false); }
  bool Opened() const { return node().activeSelf(); }
};
