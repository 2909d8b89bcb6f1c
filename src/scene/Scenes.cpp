#include "scene/Scenes.h"

#include "scene/MainScene.h"
#include "scene/Showcase.h"

namespace scene {

engine::AppDescription Description() {
  engine::AppDescription d;
  d.beforeSceneLoad = MainScene::BeforeSceneLoad;
  d.firstPictures = {"UI/Backgrounds/Cute"};  // the menu's backdrop, the largest picture it shows
  d.scenes["main"] = MainScene::Build;
  d.scenes["showcase"] = Showcase::Build;
  return d;
}

}  // namespace scene
