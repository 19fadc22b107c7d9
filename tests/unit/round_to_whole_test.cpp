#include "util/round_to_whole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gyrocap::util {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kUpperEnd = 2147483647.0;
constexpr double kLowerEnd = -2147483648.0;

struct RoundingCase {
  double x;
  double expected;
  const char* label;
};

TEST(RoundToWhole, Table) {
  const RoundingCase cases[] = {
      {0.0, 0.0, "zero"},
      {-0.0, 0.0, "negative zero"},
      {7.0, 7.0, "whole"},
      {0.4995, 0.0, "thousandths 499"},
      {0.5, 1.0, "one half rounds up"},
      {2.4999, 2.0, "below one half"},
      {2.5, 3.0, "one half rounds up"},
      {0.9999, 1.0, "thousandths 999"},
      {std::nextafter(0.5, 0.0), 0.0, "just below one half"},
      {2147482.5, 2147483.0, "first range, its last half"},
      {std::nextafter(2147483.0, 0.0), 2147483.0, "first range, its largest value"},
      {2147483.0, 2147483.0, "second range from its bound"},
      {2147483.4, 2147483.0, "second range"},
      {2147483.5, 2147484.0, "second range, one half added"},
      {2147483646.4, 2147483646.0, "second range, near its end"},
      {2147483646.5, kUpperEnd, "second range, last half"},
      {std::nextafter(kUpperEnd, 0.0), kUpperEnd, "second range, its largest value"},
      {kUpperEnd, kUpperEnd, "upper end"},
      {2147483647.5, kUpperEnd, "beyond the upper end"},
      {1e300, kUpperEnd, "far beyond"},
      {kInfinity, kUpperEnd, "positive infinity"},
      {kLowerEnd, kLowerEnd, "lower end"},
      {-2147483648.5, kLowerEnd, "beyond the lower end"},
      {-1e300, kLowerEnd, "far beyond"},
      {-kInfinity, kLowerEnd, "negative infinity"},
      {std::numeric_limits<double>::quiet_NaN(), kLowerEnd, "not a number"},
      {-std::numeric_limits<double>::quiet_NaN(), kLowerEnd, "not a number, sign set"},
      // Negative values round half away from zero.
      {-0.4, 0.0, "negative, below one half"},
      {-0.5, -1.0, "negative one half"},
      {-2.5, -3.0, "negative one half"},
      {-2.4999, -2.0, "negative, below one half"},
      {-7.0, -7.0, "negative whole"},
      {-2147483.5, -2147484.0, "negative, beyond the first range's bound"},
      {-2147483647.4, -2147483647.0, "negative, near the lower end"},
      {-2147483647.5, kLowerEnd, "negative, last half"},
      {std::nextafter(kLowerEnd, 0.0), kLowerEnd, "negative, just above the lower end"},
  };
  for (const RoundingCase& c : cases) {
    const double result = RoundToWhole(c.x);
    EXPECT_EQ(result, c.expected) << c.label << ": x = " << c.x;
    EXPECT_FALSE(std::signbit(result) && result == 0.0) << c.label << ": negative zero";
  }
}

// Every result is a whole number within the 32-bit range, and for x of 0 or
// more it is the nearest whole number with halves up: across the first
// range's thousandths and a spread of magnitudes.
TEST(RoundToWhole, WholeAndNearestAcrossTheRanges) {
  for (double magnitude = 1e-3; magnitude < 1e10; magnitude *= 1.37) {
    for (double x : {magnitude, -magnitude, magnitude + 0.5, -magnitude - 0.5}) {
      const double result = RoundToWhole(x);
      EXPECT_EQ(result, std::trunc(result)) << x;
      EXPECT_GE(result, kLowerEnd) << x;
      EXPECT_LE(result, kUpperEnd) << x;
      const double nearest = x >= 0.0 ? std::floor(x + 0.5) : -std::floor(-x + 0.5);
      EXPECT_EQ(result, std::fmin(std::fmax(nearest, kLowerEnd), kUpperEnd)) << x;
    }
  }
}

}  // namespace
}  // namespace gyrocap::util
