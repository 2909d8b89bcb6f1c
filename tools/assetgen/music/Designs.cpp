/*
 * Maps a loop's name and side to the function that builds it. Plain names are looked up in a
 * table, while the numbered records are parsed by hand and share one builder.
 */
#include "music/Designs.h"

#include <functional>
#include <map>

#include "music/BassLoops.h"
#include "music/BeatLoops.h"
#include "music/MelodyLoops.h"
#include "music/VoiceLoops.h"

namespace music {

std::optional<LoopDesign> DesignLoop(Side side, const std::string& kind) {
  // The table is built once, on the first call; the designs themselves are built anew on every
  // call.
  static const std::map<std::string, std::function<LoopDesign(Side)>> kDesigns = {
      {"Red", RedLoop},           {"Gray", GrayLoop},     {"Silver", SilverLoop}, {"Tree", TreeLoop},
      {"Computer", ComputerLoop}, {"Black", BlackLoop},   {"Brown", BrownLoop},   {"Purple", PurpleLoop},
      {"FunBot", FunBotLoop},     {"Blue", BlueLoop},     {"Sun", SunLoop},       {"Gold", GoldLoop},
      {"Yellow", YellowLoop},     {"Sky", SkyLoop},       {"Lime", LimeLoop},     {"White", WhiteLoop},
      {"Pink", PinkLoop},         {"Orange", OrangeLoop}, {"Tan", TanLoop},       {"Green", GreenLoop},
  };
  if (auto found = kDesigns.find(kind); found != kDesigns.end()) return found->second(side);
  // Checking the length first makes reading index 6 valid and rejects longer numbers. "Record3"
  // passes 3 to RecordLoop(); "Record0", "Record9" and "Record12" give nothing.
  if (kind.size() == 7 && kind.starts_with("Record") && kind[6] >= '1' && kind[6] <= '8') {
    return RecordLoop(side, kind[6] - '0');
  }
  return std::nullopt;
}

}  // namespace music
