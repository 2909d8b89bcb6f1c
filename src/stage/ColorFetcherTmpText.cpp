/*
 * Sets a label's colour from the side ModeFetcher reports, with sides other than Cute taking
 * scaryColor.
 */
#include "stage/ColorFetcherTmpText.h"

#include "platform/core/Node.h"
#include "platform/ui/Label.h"

namespace Scripts::Game::Sorting::ModeFetching::Impls {

void ColorFetcherTmpText::Awake() {
  ModeFetcher::Awake();
  _text.Reset(node().GetComponent<engine::Label>());
}

void ColorFetcherTmpText::OnModeFetched(GameModeType type) {
  // The base Awake calls this before _text is set there.
  if (!_text) _text.Reset(node().GetComponent<engine::Label>());
  if (engine::Label* text = _text.get()) text->color = type != GameModeType::Cute ? scaryColor : cuteColor;
}

}  // namespace Scripts::Game::Sorting::ModeFetching::Impls
