// Loopstage: a music toy. The command line, start-up and frame loop live in the engine's App;
// the game contributes its start-up hook and its scenes.
#include "platform/backend/App.h"
#include "scene/Scenes.h"

int main(int argc, char** argv) { return engine::App::Main(argc, argv, scene::Description()); }
