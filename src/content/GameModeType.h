#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The modes of play, stored as 32-bit integers. The menu window exposes this as
// MenuWindow::GameModeType.
enum class GameModeType : int32_t {
  Cute = 0,
  Scary = 1,
  Creative = 2,
  Music = 3,
  Sorting = 4,
};

std::string MemberName(GameModeType mode);
std::optional<GameModeType> ParseGameModeType(std::string_view name);
