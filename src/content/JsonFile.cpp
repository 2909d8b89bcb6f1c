/*
 * Parses a file into a JSON document and turns open, parse and depth failures into a DataError
 * that starts with the file's path.
 */
#include "content/JsonFile.h"

#include <fstream>

#include "content/DataError.h"
#include "platform/resources/JsonReader.h"

namespace content {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file.string() + ": cannot be opened");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors and numbers no double holds (1e400) alike.
    throw DataError(file.string() + ": not valid JSON (" + e.what() + ")");
  }
  // The limit is checked after the whole document is built, so it bounds what callers receive;
  // exactly kMaxDepth levels still pass.
  if (engine::JsonReader::Depth(doc) > engine::JsonReader::kMaxDepth)
    throw DataError(file.string() + ": nested more than " + std::to_string(engine::JsonReader::kMaxDepth) +
                    " levels deep");
  return doc;
}

}  // namespace content
