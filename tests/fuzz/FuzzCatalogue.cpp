// The character catalogue read from any JSON text: a catalogue or a refusal, never a throw.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/Configuration.h"
#include "platform/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Runtime runtime;  // for the debug log
  nlohmann::json doc;
  if (!fuzz::ReadDesignerJson(data, size, doc)) return 0;
  if (auto catalogue = Configuration::FromJson(doc)) {
    for (const auto& row : catalogue->characters()) catalogue->GetCharacterInfo(row.Mode, row.Type);
  }
  return 0;
}
