/*
 * Creates one helper node per runtime and saves the settings from its application and destroy
 * callbacks. The created flag lives in a runtime service, so a new runtime starts without a
 * helper.
 */
#include "app/GameStatusHelper.h"

#include <memory>

#include "app/Saves.h"
#include "platform/core/Runtime.h"

namespace {
struct HelperState : engine::Service {
  bool created = false;
};

HelperState& State() {
  engine::Runtime& rt = engine::Runtime::Get();
  auto* state = rt.GetService<HelperState>();
  if (!state) state = &rt.AddService(std::make_unique<HelperState>());
  return *state;
}
}  // namespace

bool GameStatusHelper::Created() { return State().created; }

void GameStatusHelper::Create() {
  HelperState& state = State();
  if (state.created) return;
  // Set before the node is made, so a nested call returns at once. Destroying the helper does not
  // clear it, so no second one follows.
  state.created = true;
  engine::Runtime::Get().scene().CreateNode(OBJECT_NAME)->AddComponent<GameStatusHelper>();
}

void GameStatusHelper::OnApplicationQuit() { Saves::Save(); }

void GameStatusHelper::OnApplicationPause(bool paused) {
  if (paused) Saves::Save();
}

void GameStatusHelper::OnApplicationFocus(bool focused) {
  if (!focused) Saves::Save();
}

void GameStatusHelper::OnDestroy() { Saves::Save(); }
