/*
 * Sets an image's tint from the side ModeFetcher reports, with sides other than Cute taking
 * scaryColor.
 */
#include "stage/ColorFetcher.h"

#include "platform/core/Node.h"
#include "platform/ui/UiImage.h"

namespace Scripts::Game::Sorting::ModeFetching::Impls {

void ColorFetcher::Awake() {
  ModeFetcher::Awake();
  _image.Reset(node().GetComponent<engine::UiImage>());
}

void ColorFetcher::OnModeFetched(GameModeType type) {
  // The base Awake calls this before _image is set there.
  if (!_image) _image.Reset(node().GetComponent<engine::UiImage>());
  if (engine::UiImage* image = _image.get()) image->color = type != GameModeType::Cute ? scaryColor : cuteColor;
}

}  // namespace Scripts::Game::Sorting::ModeFetching::Impls
