#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/resources/DataLimits.h"

namespace engine {

// Typed reads of designer data, for readers that must refuse a malformed item instead of
// throwing. Each read leaves `out` alone when the field is missing, and on a wrong type or a
// value out of range records "SOURCE: FIELD: expected WHAT, got WHAT" (the first problem only)
// and returns false.
class JsonReader {
 public:
  // Documents nested deeper than this are refused: recursive readers stay far from the stack's end.
  static constexpr int kMaxDepth = DataLimits::kMaxDepth;

  explicit JsonReader(std::string source) : source_(std::move(source)) {}

  bool String(const nlohmann::json& object, const std::string& field, std::string& out, const std::string& where = "");
  bool Bool(const nlohmann::json& object, const std::string& field, bool& out, const std::string& where = "");
  bool Float(const nlohmann::json& object, const std::string& field, float& out, float min, float max,
             const std::string& where = "");
  bool Int(const nlohmann::json& object, const std::string& field, int& out, int min, int max,
           const std::string& where = "");
  // A number already at hand (an element of a list).
  bool FloatValue(const nlohmann::json& value, const std::string& field, float& out, float min, float max);
  // A vector [x, y, z] at hand, each number from min to max; `out` changes only when all three are good.
  bool Vec3Value(const nlohmann::json& value, const std::string& field, glm::vec3& out, float min, float max);
  // Records a problem found by the caller; always false.
  bool Fail(const std::string& field, const std::string& expected, const nlohmann::json& got);
  bool Fail(const std::string& field, const std::string& problem);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& source() const { return source_; }

  // What a value is, for messages: "a string", "a number", "true", "a list", "an object"...
  static std::string KindOf(const nlohmann::json& value);
  // The deepest nesting of lists and objects in the document (a plain value is 0), walked
  // without recursion.
  static int Depth(const nlohmann::json& value);

 private:
  std::string source_;
  std::string error_;
};

}  // namespace engine
