// assetgen makes the game's generated assets (music, interface sounds, art) from code, deterministically.
//   assetgen --out DIR                          run every generator into DIR
//   assetgen --only NAME --out DIR              run one generator (see kGenerators)
//   assetgen ... --vorbis-level L               write Ogg Vorbis at compression level L (0-1)
//   assetgen --mix SIDE KIND... --out FILE.wav  hear kinds of one side playing together
//   assetgen --contact-sheet DOCS --out DIR     docs/characters.png and docs/icons.png from DIR
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "MixCommand.h"
#include "art/AppIcon.h"
#include "art/ArtGenerator.h"
#include "effects/EffectsGenerator.h"
#include "music/MusicGenerator.h"
#include "music/SoundFile.h"

namespace {

struct Generator {
  const char* name;
  void (*run)(const std::filesystem::path& outDir);
};

// Every generator, in the order they run.
const Generator kGenerators[] = {
    {"music", music::GenerateMusic},
    {"effects", effects::GenerateEffects},
    {"art", art::GenerateArt},
    {"appicon", art::GenerateAppIcons},
};

int Usage() {
  std::cerr << "usage: assetgen [--only NAME] [--vorbis-level 0-1] --out DIR\n"
               "       assetgen --mix Cute|Scary KIND... --out FILE.wav\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, only, mixSide, sheets;
  std::vector<std::string> mixKinds;
  bool mix = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i] == "--contact-sheet" && i + 1 < args.size()) {
      sheets = args[++i];
    } else if (args[i] == "--vorbis-level" && i + 1 < args.size()) {
      char* end = nullptr;
      const double level = std::strtod(args[++i].c_str(), &end);
      if (end == args[i].c_str() || *end != '\0' || !(level >= 0.0 && level <= 1.0)) return Usage();
      music::SoundFile::SetVorbisLevel(level);
    } else if (args[i] == "--only" && i + 1 < args.size()) {
      only = args[++i];
    } else if (args[i] == "--mix" && i + 1 < args.size()) {
      mix = true;
      mixSide = args[++i];
      while (i + 1 < args.size() && !args[i + 1].starts_with("--")) mixKinds.push_back(args[++i]);
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  try {
    if (!sheets.empty()) {
      art::WriteContactSheets(out, sheets);
      return 0;
    }
    if (mix) {
      if (mixKinds.empty()) return Usage();
      const std::string error = RunMixCommand(mixSide, mixKinds, out);
      if (!error.empty()) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
      }
      return 0;
    }
    bool ran = false;
    for (const Generator& generator : kGenerators) {
      if (!only.empty() && only != generator.name) continue;
      generator.run(out);
      ran = true;
    }
    if (!ran) {
      std::cerr << "assetgen: no generator named " << only << "\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
