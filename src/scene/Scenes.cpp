#include "scene/Scenes.h"

namespace scene {

engine::AppDescription Description() {
  engine::AppDescription d;
  return d;
}

}  // namespace scene
