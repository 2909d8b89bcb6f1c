#pragma once

#include "platform/core/Component.h"

// Initialises the social platform SDK and tells it about every activation of the application:
// before the first frame and whenever the application gains focus.
class SocialSdkActivation : public engine::Component {
 public:
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void InitCallback();

 private:
  void Activate();
};
