#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/resources/DataFile.h"

// Shared by the fuzz targets: readers that take a path get the input as a file in a folder of
// their own (one per fuzzing process).
namespace fuzz {

inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / ("loopstage-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder;
}

inline std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const auto path = Folder() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The input read as the game reads a designer file, within its bounds (elements per list,
// nesting, numbers a double holds): false when refused. A refusal must name the file and the
// field in the form every reader uses ("fuzz.json: FIELD: expected ...").
inline bool ReadDesignerJson(const uint8_t* data, size_t size, nlohmann::json& doc) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (engine::DataFile::Parse(text, "fuzz.json", doc, error)) return true;
  if (error.rfind("fuzz.json: ", 0) != 0 || error.find(": expected ") == std::string::npos) std::abort();
  return false;
}

}  // namespace fuzz
