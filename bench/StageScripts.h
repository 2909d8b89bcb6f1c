// Script lines the benchmarks that run the game share.
#pragma once

namespace stagescripts {

// Opens the Music stage from the menu and closes the first-run tutorial over it.
inline constexpr const char* kOpenMusicStage = R"(frames 10
tap @Menu/Music
frames 5
tap @TutorialClose
)";

// Drags a character from the pad onto each of the eight cells of the stage.
inline constexpr const char* kFillEightCells = R"(drag @Pad/Orange @Cell0 0.3
drag @Pad/Red @Cell1 0.3
drag @Pad/Silver @Cell2 0.3
drag @Pad/Green @Cell3 0.3
drag @Pad/Gray @Cell4 0.3
drag @Pad/Brown @Cell5 0.3
drag @Pad/Lime @Cell6 0.3
drag @Pad/Sky @Cell7 0.3
)";

}  // namespace stagescripts
