#pragma once

#include <string>
#include <vector>

#include "music/EchoDelay.h"
#include "music/Reverb.h"
#include "music/Role.h"
#include "music/Side.h"
#include "music/Track.h"

namespace music {

// Everything that makes one kind's loop on one side: the tracks and the room they play in.
struct LoopDesign {
  std::string kind;
  Side side = Side::Cute;
  Role role = Role::Beats;
  std::string instrument;  // a few words for the documentation: "kick drum"
  std::vector<Track> tracks;
  ReverbSettings reverb;
  EchoSettings echo;
};

}  // namespace music
