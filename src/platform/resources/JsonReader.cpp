/*
 * Reads typed fields out of a parsed JSON document, checking kind and range before anything
 * reaches the caller's variable. The object readers treat an absent field, or a parent that is not
 * an object, as success and leave the output as it was, so callers preset their defaults. Float
 * hands a present field on to FloatValue, which Vec3Value also runs for each component. Problems
 * go through Fail, which keeps the first message and returns false, so reads can be chained and
 * the error looked up at the end.
 */
#include "platform/resources/JsonReader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Builds the dotted name used in messages: "parts[3]" and "size" give "parts[3].size", while an
// empty prefix leaves the field alone.
std::string Join(const std::string& where, const std::string& field) {
  return where.empty() ? field : where + "." + field;
}

std::string Range(double min, double max) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return text(min) + " to " + text(max);
}
}  // namespace

std::string JsonReader::KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      // Numbers are quoted as they are, so a range message shows the offending value.
      return value.dump();
    default:
      return "something else";
  }
}

// Only containers add a level: 5 gives 0, [] gives 1 and {"a": [1]} gives 2. The pending list
// holds pointers into the document.
int JsonReader::Depth(const nlohmann::json& value) {
  int deepest = 0;
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
  while (!pending.empty()) {
    // Copied out, because pop_back destroys the entry.
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

bool JsonReader::Fail(const std::string& field, const std::string& problem) {
  if (error_.empty()) error_ = source_ + ": " + field + ": " + problem;
  return false;
}

bool JsonReader::Fail(const std::string& field, const std::string& expected, const nlohmann::json& got) {
  return Fail(field, "expected " + expected + ", got " + KindOf(got));
}

bool JsonReader::String(const nlohmann::json& object, const std::string& field, std::string& out,
                        const std::string& where) {
  // The contains test must come first: operator[] on a const object requires the key to exist.
  if (!object.is_object() || !object.contains(field)) return true;
  const nlohmann::json& value = object[field];
  if (!value.is_string()) return Fail(Join(where, field), "a string", value);
  out = value.get<std::string>();
  return true;
}

bool JsonReader::Bool(const nlohmann::json& object, const std::string& field, bool& out, const std::string& where) {
  if (!object.is_object() || !object.contains(field)) return true;
  const nlohmann::json& value = object[field];
  if (!value.is_boolean()) return Fail(Join(where, field), "true or false", value);
  out = value.get<bool>();
  return true;
}

bool JsonReader::FloatValue(const nlohmann::json& value, const std::string& field, float& out, float min, float max) {
  // Checked as a double first: converting one out of a float's range is undefined.
  if (!value.is_number()) return Fail(field, "a number", value);
  const double d = value.get<double>();
  // Both bounds are inclusive. Written as a negated test so that a NaN, which fails every
  // comparison, is refused too.
  if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max))) {
    return Fail(field, "a number from " + Range(min, max), value);
  }
  out = static_cast<float>(d);
  return true;
}

bool JsonReader::Vec3Value(const nlohmann::json& value, const std::string& field, glm::vec3& out, float min,
                           float max) {
  if (!value.is_array() || value.size() != 3) return Fail(field, "[x, y, z]", value);
  // Collected aside, so a bad third number does not leave the first two in the output.
  glm::vec3 read(0.0f);
  for (int i = 0; i < 3; ++i) {
    if (!FloatValue(value[static_cast<size_t>(i)], field + "[" + std::to_string(i) + "]", read[i], min, max))
      return false;
  }
  out = read;
  return true;
}

bool JsonReader::Float(const nlohmann::json& object, const std::string& field, float& out, float min, float max,
                       const std::string& where) {
  if (!object.is_object() || !object.contains(field)) return true;
  return FloatValue(object[field], Join(where, field), out, min, max);
}

bool JsonReader::Int(const nlohmann::json& object, const std::string& field, int& out, int min, int max,
                     const std::string& where) {
  if (!object.is_object() || !object.contains(field)) return true;
  const nlohmann::json& value = object[field];
  const std::string name = Join(where, field);
  // Goes by how the number is stored: 3.0 is held as a float and refused, even though its value is
  // whole.
  if (!value.is_number_integer()) return Fail(name, "a whole number", value);
  // Non-negative literals are held unsigned: compared as such, so 0 is refused by a minimum of 1
  // and 2^63 does not wrap round to a negative number.
  const bool fits = value.is_number_unsigned() ? max >= 0 && value.get<uint64_t>() <= static_cast<uint64_t>(max) &&
                                                     (min <= 0 || value.get<uint64_t>() >= static_cast<uint64_t>(min))
                                               : value.get<int64_t>() >= min && value.get<int64_t>() <= max;
  if (!fits) return Fail(name, "a whole number from " + std::to_string(min) + " to " + std::to_string(max), value);
  // The range check has already placed the value between two ints, so neither conversion loses
  // anything.
  out = static_cast<int>(value.get<int64_t>());
  return true;
}

}  // namespace engine
