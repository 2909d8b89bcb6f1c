#pragma once

namespace engine {

// Registers the loaders of drawing assets with Resources: sprites from PNG files, with 9-slice
// borders from a sidecar "<name>.sprite.json" {"border": [left, bottom, right, top]}.
void RegisterRenderLoaders();

}  // namespace engine
