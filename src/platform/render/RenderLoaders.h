#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Registers the loaders of drawing assets with Resources: sprites from PNG files, with 9-slice
// borders from a sidecar "<name>.sprite.json" {"border": [left, bottom, right, top]} (and the
// "face" insets of the same form).
void RegisterRenderLoaders();

// Starts decoding pictures (resource paths, found through Resources' search folders) on worker
// threads before anything can be drawn, while the window and its GL context are made; the first
// load of each while something is drawn takes its prepared pixels instead of decoding it again.
// For the large pictures of the first screen, whose decoding would otherwise hold up its first
// frame. Paths that name no PNG are skipped.
void PrefetchPictures(const std::vector<std::string>& paths);
// Forgets the prefetched pictures not loaded yet (once the first screen is built), so pixels
// that nothing asked for do not stay; returns how many there were.
size_t DropPrefetchedPictures();

}  // namespace engine
