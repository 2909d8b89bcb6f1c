// Stage layouts from any JSON text: a layout within its bounds or a refusal naming the field.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "stage/StageLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc;
  if (!fuzz::ReadDesignerJson(data, size, doc)) return 0;
  std::string error;
  if (auto layout = StageLayout::Parse(doc, &error, "fuzz.json")) {
    if (layout->cellCount < 1 || layout->cellCount > 32) std::abort();
    for (int i = 0; i < layout->cellCount; ++i) (void)layout->CellX(i);
  } else if (error.rfind("fuzz.json: ", 0) != 0) {
    std::abort();
  }
  return 0;
}
