// The levels of service of control delay, for the tool's pictures: each
// letter with its colour, its bounds those of the method's scale
// (ApproachGrading, each method's in its table entry).
#pragma once

#include <array>

#include "gyrocap/method_rules.h"
#include "results/results.h"

namespace gyrocap::tool {

struct LosBand {
  char letter;
  const char* colour;  // fill in the pictures, from green (A) to red (F)
  // s per vehicle, the largest delay of the level on `scale`; +infinity for F.
  [[nodiscard]] double upperDelay(const ApproachGrading& scale) const {
    return scale.levelOfServiceMaxDelay(letter);
  }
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

// The level of a delay on `scale`; a delay that is not a number is the
// worst level.
inline const LosBand& LosBandOf(double delay, const ApproachGrading& scale) {
  return LosBandOf(scale.levelOfService(delay));
}

}  // namespace gyrocap::tool
