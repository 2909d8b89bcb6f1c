#include "sorting/BoardCamera.h"

#include "platform/core/Node.h"
#include "platform/render/Camera.h"

namespace Scripts::Game::Sorting {

int BoardCamera::_boards = 0;
BoardCamera::View BoardCamera::_stageView;

void BoardCamera::Awake() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  if (_boards++ == 0)
    _stageView = {camera->node().worldPosition(), camera->node().worldRotation(), camera->fieldOfView};
  _placed = true;
  camera->node().SetWorldPosition(position);
  camera->fieldOfView = fieldOfView;
  camera->LookAt(target);
}

void BoardCamera::OnDestroy() {
  if (!_placed) return;
  _placed = false;
  if (--_boards > 0) return;
  if (engine::Camera* camera = engine::Camera::Main()) {
    camera->node().SetWorldPosition(_stageView.position);
    camera->node().SetWorldRotation(_stageView.rotation);
    camera->fieldOfView = _stageView.fieldOfView;
  }
}

}  // namespace Scripts::Game::Sorting
