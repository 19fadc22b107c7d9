// The levels of service of control delay, for the tool's pictures and
// pages: each letter with its colour, its bounds those of the method's scale
// (ApproachGrading, each method's in its table entry).
#pragma once

#include <array>

#include "gyrocap/method_rules.h"
#include "results/results.h"

namespace gyrocap::tool {

struct LosBand {
  char letter;
  const char* colour;  // fill in the pictures and the pages' cells, from green (A) to red (F)
  bool dark;           // a text on the colour takes kInkOnDark
  // s per vehicle, the largest delay of the level on `scale`; +infinity for F.
  [[nodiscard]] double upperDelay(const ApproachGrading& scale) const {
    return scale.levelOfServiceMaxDelay(letter);
  }
};

// The ink of a text on the dark ends of the scale; on the light levels a text
// keeps the picture's or page's own ink.
inline constexpr char kInkOnDark[] = "#ffffff";

inline constexpr std::array<LosBand, 6> kLosBands = {{
    {'A', "#1a9850", true},
    {'B', "#91cf60", false},
    {'C', "#d9ef8b", false},
    {'D', "#fee08b", false},
    {'E', "#fc8d59", false},
    {'F', "#d73027", true},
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
