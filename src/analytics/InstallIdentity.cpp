/*
 * Keeps the install id and hands out event numbers. The constructor loads both from the file or
 * starts afresh, and NextSeq stores a new block limit when the current one is used up. A new id is
 * not written by the constructor: it reaches the disk with the first NextSeq.
 */
#include "analytics/InstallIdentity.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {

// Accepts lower-case digits only, as RandomUuid prints them; an id in upper case counts as
// damaged.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string InstallIdentity::RandomUuid() {
  static thread_local std::mt19937_64 random{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                             std::random_device{}()};
  uint8_t bytes[16];
  for (size_t i = 0; i < 16; i += 8) {
    const uint64_t value = random();
    for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(value >> (8 * j));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

InstallIdentity::InstallIdentity(std::filesystem::path folder) : _path(std::move(folder) / kFileName) {
  if (const auto text = engine::Files::ReadAllText(_path)) {
    const auto stored = nlohmann::json::parse(*text, nullptr, false);
    // value() with a null default lets a missing member fail the type test instead of throwing. A
    // negative or fractional seq fails too.
    if (stored.is_object() && stored.value("install_id", nlohmann::json()).is_string() &&
        IsUuid(stored["install_id"].get<std::string>()) && stored.value("seq", nlohmann::json()).is_number_unsigned()) {
      _installId = stored["install_id"];
      // Equal values mean that nothing is reserved yet, so the first NextSeq writes the file.
      _next = _reserved = stored["seq"].get<uint64_t>();
      return;
    }
    engine::DebugLog("Analytics: " + _path.string() + " is damaged; this install gets a new id");
  }
  _installId = RandomUuid();
  _next = _reserved = 1;
}

uint64_t InstallIdentity::NextSeq() {
  if (_next >= _reserved) {
    // On a new install the first call stores 1001 and returns 1. Numbers up to 1000 then need no
    // write, and a later run starts at 1001. Storing before returning keeps a crash from giving a
    // number out twice.
    _reserved = _next + kBlock;
    if (!Store()) engine::DebugLog("Analytics: cannot write " + _path.string());
  }
  return _next++;
}

bool InstallIdentity::Store() const {
  // "seq" is the first number the next run may use.
  const nlohmann::json stored{{"install_id", _installId}, {"seq", _reserved}};
  return engine::Files::WriteAllText(_path, stored.dump() + "\n");
}
