// Whole-number rounding that stays within the signed 32-bit range.
#pragma once

namespace gyrocap::util {

// The nearest whole number to `x`, halves away from zero, as a double between
// -2147483648 and 2147483647; beyond that range, and for a value that is not a
// number (which gives -2147483648), the result saturates at the range's ends.
double RoundToWhole(double x);

}  // namespace gyrocap::util
