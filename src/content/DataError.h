#pragma once

#include <stdexcept>
#include <string>

namespace content {

// A data file that cannot be read at all (missing, not JSON, wrong outer shape).
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace content
