#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace content {

// Reads a whole JSON document within the designer-data bounds; throws DataError
// ("FILE: FIELD: expected ..., got ...") when it is missing, too large, malformed, holds a number
// out of range or is nested or listed past a bound.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace content
