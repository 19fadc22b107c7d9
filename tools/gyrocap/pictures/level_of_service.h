// The level-of-service scale of control delay, for the tool's pictures:
// each level covers delays up to and including its bound. The library grades
// only the intersection's average delay; the tool grades each approach's
// delay on the same scale to colour it.
#pragma once

#include <array>
#include <cmath>
#include <limits>

namespace gyrocap::tool {

struct LosBand {
  char letter;
  double upperDelay;   // s per vehicle, the largest delay of the level
  const char* colour;  // fill in the pictures, from green (A) to red (F)
};

inline constexpr std::array<LosBand, 6> kLosBands = {{
    {'A', 10.0, "#1a9850"},
    {'B', 15.0, "#91cf60"},
    {'C', 25.0, "#d9ef8b"},
    {'D', 35.0, "#fee08b"},
    {'E', 50.0, "#fc8d59"},
    {'F', std::numeric_limits<double>::infinity(), "#d73027"},
}};

// The level of a delay; a delay that is not a number is the worst level.
inline const LosBand& LosBandOf(double delay) {
  for (const LosBand& band : kLosBands) {
    if (delay <= band.upperDelay) return band;
  }
  return kLosBands.back();
}

inline const LosBand& LosBandOf(char letter) {
  for (const LosBand& band : kLosBands) {
    if (band.letter == letter) return band;
  }
  return kLosBands.back();
}

}  // namespace gyrocap::tool
