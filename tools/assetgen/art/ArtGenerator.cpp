/*
 * Writes the UI sprites and one icon for each side and kind, and separately lays figures and icons
 * out on two contact sheets. Both entry points walk the same sides and kinds in the same order.
 * The sheets render the figures anew but load the icons from disk, so the icons must have been
 * generated into that resources folder first.
 */
#include "ArtGenerator.h"

#include <loopstage/BuildConfig.h>

#include <iostream>
#include <stdexcept>

#include "FigureStudio.h"
#include "Palette.h"
#include "UiArt.h"
#include "content/CharacterType.h"
#include "content/FigureBuilder.h"

namespace art {

namespace {

constexpr int kIconSize = 256;
// These strings serve both as the side in a figure's resource path and as the folder name under
// Icons, so the writer and the contact sheets must share them.
const char* const kSides[] = {"Cute", "Scary"};

// Turns the studio's null result and error text into an exception, so callers can use the pointer
// without checking it. The generated folder is passed beside the source resources.
std::unique_ptr<FigureStudio> OpenStudio(const std::filesystem::path& generatedDir) {
  std::string error;
  auto studio = FigureStudio::Create({loopstage::build::kSourceResources, generatedDir}, &error);
  if (!studio) throw std::runtime_error("cannot render the figures: " + error);
  return studio;
}

}  // namespace

std::vector<std::string> PlayableKinds() {
  std::vector<std::string> kinds;
  // Starts at 1, so the enumeration value 0 gets no icon and no cell on the sheets.
  for (int i = 1; i < kCharacterTypeCount; ++i) kinds.push_back(MemberName(static_cast<CharacterType>(i)));
  return kinds;
}

void GenerateArt(const std::filesystem::path& outDir) {
  const auto sprites = GenerateUiArt(outDir);
  auto studio = OpenStudio(outDir);
  int icons = 0;
  for (const char* side : kSides) {
    for (const auto& kind : PlayableKinds()) {
      Picture icon = studio->Icon(FigureBuilder::ResourcePath(side, kind), kIconSize);
      // A picture of width 0 is how a missing figure shows up; stopping here keeps an empty icon
      // from being written.
      if (icon.width == 0) throw std::runtime_error(std::string("no figure for ") + side + "/" + kind);
      const auto path = outDir / "Icons" / side / (kind + ".png");
      std::filesystem::create_directories(path.parent_path());
      if (!icon.Write(path.string())) throw std::runtime_error("cannot write " + path.string());
      ++icons;
    }
  }
  std::cout << "art: " << sprites.size() << " UI sprites, " << icons << " icons\n";
}

void WriteContactSheets(const std::filesystem::path& resourcesDir, const std::filesystem::path& docsDir) {
  std::filesystem::create_directories(docsDir);
  auto studio = OpenStudio(resourcesDir);
  ContactSheet figures(8, 200, 250, Hex("#f4eef8"), Hex("#ffffff"));
  ContactSheet icons(8, 150, 150, Hex("#f4eef8"), Hex("#ffffff"));
  figures.Title("Loopstage characters: cute and scary");
  icons.Title("Loopstage icons: cute and scary");
  for (const char* side : kSides) {
    const bool scary = std::string(side) == "Scary";
    for (const auto& kind : PlayableKinds()) {
      const std::string label = kind + " (" + side + ")";
      // Scary figures stand on a night-coloured cell, as on their stage.
      const glm::vec4 cell = scary ? Hex("#2b1d3f") : Hex("#ffffff");
      figures.Add(studio->Full(FigureBuilder::ResourcePath(side, kind), 200, 250, scary), label, cell);
      // Reads the file that GenerateArt writes, by the same path pattern, so the sheet shows the
      // icons as they were saved.
      icons.Add(Picture::Load((resourcesDir / "Icons" / side / (kind + ".png")).string()), label);
    }
  }
  figures.Compose().Write((docsDir / "characters.png").string());
  icons.Compose().Write((docsDir / "icons.png").string());
  std::cout << "art: wrote " << (docsDir / "characters.png").string() << " and " << (docsDir / "icons.png").string()
            << "\n";
}

}  // namespace art
