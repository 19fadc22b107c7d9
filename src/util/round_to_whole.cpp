#include "util/round_to_whole.h"

#include <cstdint>

namespace gyrocap::util {
namespace {

// The whole part of 2147483647 / 1000: below it, 1000 x the fraction and the
// whole part both fit the 32-bit range.
constexpr double kFirstRangeBound = 2147483.0;
constexpr double kThousandthsScale = 1000.0;
constexpr double kRoundingThreshold = 500.0;  // thousandths from which to round up
constexpr double kOneHalf = 0.5;
constexpr double kOne = 1.0;
constexpr double kUpperEnd = 2147483647.0;
constexpr double kLowerEnd = -2147483648.0;
constexpr double kZero = 0.0;

// The value with its fraction dropped, towards zero. Only called with values
// inside the 32-bit range.
double WholePart(double value) { return static_cast<double>(static_cast<std::int32_t>(value)); }

}  // namespace

double RoundToWhole(double x) {
  if (x >= kZero) {
    if (x < kFirstRangeBound) {
      const double whole = WholePart(x);
      const double thousandths = WholePart(kThousandthsScale * (x - whole));
      return thousandths >= kRoundingThreshold ? whole + kOne : whole;
    }
    if (x < kUpperEnd) return WholePart(x + kOneHalf);
    return kUpperEnd;
  }
  if (x > kLowerEnd) {
    // Negative values round half away from zero, the mirror of the positive
    // side: -2.5 gives -3, -2.4 gives -2. x - whole is exact here (the two
    // lie within a factor of two of each other, or whole is 0), so the
    // comparison with one half is exact, and whole - 1 is at least
    // -2147483648.
    const double whole = WholePart(x);
    return whole - x >= kOneHalf ? whole - kOne : whole;
  }
  return kLowerEnd;  // -2147483648 and below, and not a number
}

}  // namespace gyrocap::util
