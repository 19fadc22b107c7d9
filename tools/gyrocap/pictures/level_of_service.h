// The level-of-service scale of control delay, for the tool's pictures: the
// library's levels (method_rules.h), each with its colour. The library grades
// only the intersection's average delay; the tool grades each approach's
// delay on the same scale to colour it.
#pragma once

#include <array>

#include "gyrocap/method_rules.h"

namespace gyrocap::tool {

struct LosBand {
  char letter;
  const char* colour;  // fill in the pictures, from green (A) to red (F)
  // s per vehicle, the largest delay of the level; +infinity for F.
  [[nodiscard]] double upperDelay() const { return GyrocapLevelOfServiceMaxDelay(letter); }
};

inline constexpr std::array<LosBand, 6> kLosBands = {{
    {'A', "#1a9850"},
    {'B', "#91cf60"},
    {'C', "#d9ef8b"},
    {'D', "#fee08b"},
    {'E', "#fc8d59"},
    {'F', "#d73027"},
}};

inline const LosBand& LosBandOf(char letter) {
  for (const LosBand& band : kLosBands) {
    if (band.letter == letter) return band;
  }
  return kLosBands.back();
}

// The level of a delay; a delay that is not a number is the worst level.
inline const LosBand& LosBandOf(double delay) { return LosBandOf(GyrocapLevelOfService(delay)); }

}  // namespace gyrocap::tool
