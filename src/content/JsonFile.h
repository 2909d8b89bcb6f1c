#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace content {

// Reads a whole JSON document; throws DataError naming the file when it is missing, malformed,
// holds a number out of range or is nested more than JsonReader::kMaxDepth deep.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace content
