// Runs the floor program (bench/floor: a bare SDL2 + GL window) beside the game, so that the
// benchmarks report the game's figures as ratios to what this machine can do in the same minutes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace floorrun {

struct FrameRate {
  double fps = 0.0;
  long triangles = 0;
  long calls = 0;
};

// The groups of the first line of `log` that `line` matches; none if no line does.
inline std::vector<std::string> FindLine(const std::filesystem::path& log, const std::regex& line) {
  std::ifstream in(log);
  std::string text;
  std::smatch m;
  while (std::getline(in, text))
    if (std::regex_search(text, m, line)) return {m.begin() + 1, m.end()};
  return {};
}

// The floor's closing line: "Floor: 205 frames in 3.00 s (68.2 fps), 153102 triangles in 42 calls a frame".
inline bool ReadFloorRate(const std::filesystem::path& log, FrameRate* rate) {
  const auto g =
      FindLine(log, std::regex(R"(Floor: \d+ frames in [\d.]+ s \(([\d.]+) fps\), (\d+) triangles in (\d+) calls)"));
  if (g.empty()) return false;
  *rate = {std::stod(g[0]), std::stol(g[1]), std::stol(g[2])};
  return true;
}

// The game's quit line: "Renderer: … the last 5 s at 22.9 fps, 42 draw calls and 89824 lit triangles …".
inline bool ReadGameRate(const std::filesystem::path& log, FrameRate* rate) {
  const auto g = FindLine(log, std::regex(R"(the last 5 s at ([\d.]+) fps, (\d+) draw calls and (\d+) lit triangles)"));
  if (g.empty()) return false;
  *rate = {std::stod(g[0]), std::stol(g[2]), std::stol(g[1])};
  return true;
}

// Runs the floor with `args` after the program and its log; the child's result (first swap, peak memory).
inline childprocess::Result Run(const std::filesystem::path& log, const std::vector<std::string>& args,
                                const std::vector<std::string>& env) {
  std::vector<std::string> all = {LOOPSTAGE_FLOOR, "--log", log.string()};
  all.insert(all.end(), args.begin(), args.end());
  return childprocess::Run(all, env, log, "Floor: first frame drawn");
}

// The one-minute load average, for the report: figures of a loaded machine are not those of a quiet one.
inline double LoadAverage() {
  double load[1] = {0.0};
  return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

}  // namespace floorrun
