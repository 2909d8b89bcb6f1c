#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Who sends the events, without saying who the player is: a random install id made at the first
// start and kept in the data folder ("install.json"), and the per-install sequence number of the
// events. The sequence is reserved in blocks, so the file is written once per block and not per
// event; a run that ends without using its block leaves a gap, never a number used twice.
class InstallIdentity {
 public:
  static constexpr const char* kFileName = "install.json";
  static constexpr uint64_t kBlock = 1000;

  // Reads the file (or makes a new identity when it is missing or damaged).
  explicit InstallIdentity(std::filesystem::path folder);

  const std::string& installId() const { return _installId; }
  // The next sequence number of this install, from 1.
  uint64_t NextSeq();

  // A random version 4 UUID in its usual text form.
  static std::string RandomUuid();

 private:
  bool Store() const;

  std::filesystem::path _path;
  std::string _installId;
  uint64_t _next = 1;      // the number NextSeq gives next
  uint64_t _reserved = 0;  // numbers below this are reserved in the file
};
