// The preferences store reading any prefs.json, then writing it back and reading that again:
// what it wrote must read back to the same values.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Runtime runtime;  // for the debug log
  const auto dir = fuzz::Folder() / "prefs";
  std::filesystem::create_directories(dir);
  fuzz::WriteInput("prefs/prefs.json", data, size);
  engine::Prefs prefs(dir);
  prefs.SetInt("MusicVolume_", prefs.GetInt("MusicVolume", 0));
  if (!prefs.Flush()) std::abort();
  engine::Prefs again(dir);
  if (again.GetInt("MusicVolume_", -1) != prefs.GetInt("MusicVolume_", -2)) std::abort();
  if (again.GetFloat("MusicVolume", 0.5f) != prefs.GetFloat("MusicVolume", 0.5f)) std::abort();
  return 0;
}
