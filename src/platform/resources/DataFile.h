#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/resources/DataLimits.h"

namespace engine {

// Reads a designer JSON file within DataLimits: its size is checked before it is read, and its
// lists, objects and nesting while it is parsed, so an oversized file costs neither time nor
// memory. A refusal is "SOURCE: FIELD: expected ..., got ..." ("(whole file)" for the file
// itself), the same for every reader. A file that failed is remembered for the session: read
// again unchanged it is refused at once, without parsing it again; changed, it is tried anew.
class DataFile {
 public:
  static bool Read(const std::filesystem::path& file, const std::string& source, nlohmann::json& out,
                   std::string& error, std::uintmax_t maxBytes = DataLimits::kMaxFileBytes);
  // The same checks on text at hand (`source` names it).
  static bool Parse(std::string_view text, const std::string& source, nlohmann::json& out, std::string& error);
  // Changes whenever the file's content may have changed (size, times, inode and, for a file
  // within the size bound, its bytes); none when it cannot be read.
  static std::optional<std::uint64_t> Fingerprint(const std::filesystem::path& file);
  // Forgets the remembered failures (a designer's tool that reloads on request).
  static void ForgetFailures();
};

}  // namespace engine
