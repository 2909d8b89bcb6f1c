/*
 * Maps each role to a fixed lower-case text; a value outside the enumeration gets an empty one.
 */
#include "music/Role.h"

namespace music {

std::string_view RoleName(Role role) {
  switch (role) {
    case Role::Beats:
      return "beats";
    case Role::BassAndEffects:
      return "bass and effects";
    case Role::MelodiesAndChords:
      return "melodies and chords";
    case Role::Voices:
      return "voices";
    case Role::Phrases:
      return "sung phrases";
  }
  return "";
}

}  // namespace music
