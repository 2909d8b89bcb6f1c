#include "content/JsonFile.h"

#include <fstream>

#include "content/DataError.h"

namespace content {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file.string() + ": cannot be opened");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file.string() + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace content
