// The sorting level list, the container layouts and the puzzle cubes, as the game and levelcheck
// read them from files: a list or a DataError naming the file, never another exception.
#include "FuzzSupport.h"
#include "content/DataError.h"
#include "content/LayoutList.h"
#include "content/LevelList.h"
#include "content/PuzzleCubeLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::WriteInput("data.json", data, size);
  try {
    content::LevelList::Load(file);
  } catch (const content::DataError&) {
  }
  try {
    const auto layouts = content::LayoutList::Load(file);
    for (int count = 0; count < 10; ++count) layouts.Find(count);
  } catch (const content::DataError&) {
  }
  try {
    const auto cube = content::PuzzleCubeLayout::Load(file);
    for (const auto& block : cube.blocks) content::PuzzleCubeLayout::Axis(block.direction);
  } catch (const content::DataError&) {
  }
  return 0;
}
