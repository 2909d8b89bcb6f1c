// Character designs from any JSON text: a figure or a refusal naming the field, never a throw or
// a deep recursion; a figure read is built as the game builds it.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "content/FigureBuilder.h"
#include "content/FigureData.h"
#include "platform/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Runtime runtime;  // for the scene and the debug log
  nlohmann::json doc;
  if (!fuzz::ReadDesignerJson(data, size, doc)) return 0;
  std::string error;
  if (auto figure = FigureData::Parse(doc, &error, "fuzz.json")) {
    engine::Node* root = runtime.scene().CreateNode("Figure");
    FigureBuilder::Build(*figure, *root, "fuzz.json");
    runtime.scene().DestroyImmediate(root);
  } else if (error.rfind("fuzz.json: ", 0) != 0) {
    std::abort();  // every refusal names its file
  }
  return 0;
}
