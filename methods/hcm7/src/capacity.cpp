// Step 4: the capacity of each lane in PCE/h, falling exponentially with the
// flow it yields to.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

// A one-lane entry against one circulating lane; also a yielding bypass
// against one exiting lane.
constexpr CapacityModel kOneLaneOneCirculating = {1380.0, 1.02e-3};  // PCE/h, per PCE/h
// Each lane of a two-lane entry against one circulating lane.
constexpr CapacityModel kTwoLaneOneCirculating = {1420.0, 0.91e-3};  // PCE/h, per PCE/h
// A one-lane entry, or the right lane of a two-lane entry, against two
// circulating lanes; also a yielding bypass against two exiting lanes.
constexpr CapacityModel kRightLaneTwoCirculating = {1420.0, 0.85e-3};  // PCE/h, per PCE/h
// The left lane of a two-lane entry against two circulating lanes.
constexpr CapacityModel kLeftLaneTwoCirculating = {1350.0, 0.92e-3};  // PCE/h, per PCE/h

constexpr double kSecondsPerHour = 3600.0;  // s/h

// Exp: x = k · ln 2 + r with |r| ≤ ln 2 / 2, e^x = 2^k · e^r. ln 2 in two
// parts, the first with enough trailing zero bits that k · kLn2High is exact.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;
constexpr double kLargestArgument = 709.782712893383973096;    // above: overflow
constexpr double kSmallestArgument = -745.133219101941108420;  // below: underflow to 0
// 1/n! for n = 0..13: the Taylor series of e^r, whose next term is below
// 2^-53 for |r| ≤ ln 2 / 2.
constexpr double kInverseFactorials[] = {
    1.0,
    1.0,
    1.0 / 2.0,
    1.0 / 6.0,
    1.0 / 24.0,
    1.0 / 120.0,
    1.0 / 720.0,
    1.0 / 5040.0,
    1.0 / 40320.0,
    1.0 / 362880.0,
    1.0 / 3628800.0,
    1.0 / 39916800.0,
    1.0 / 479001600.0,
    1.0 / 6227020800.0,
};

}  // namespace

// Only additions, multiplications and the exact scaling by a power of two, so
// that every C library and both builds give the same bits.
double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > kLargestArgument) return std::numeric_limits<double>::infinity();
  if (x < kSmallestArgument) return 0.0;
  const double k = std::floor(x * kInverseLn2 + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double series = kInverseFactorials[13];
  for (int n = 12; n >= 0; --n) series = series * r + kInverseFactorials[n];
  // 2^k as the double of that exponent where it is a normal number and the
  // product stays one (series lies within [0.7, 1.5)); ldexp at the edges.
  const int exponent = static_cast<int>(k);
  if (exponent > -1021 && exponent < 1023) {
    const std::uint64_t bits = static_cast<std::uint64_t>(exponent + 1023) << 52;
    double power = 0.0;
    std::memcpy(&power, &bits, sizeof power);
    return series * power;
  }
  return std::ldexp(series, exponent);
}

std::optional<CapacityModel> EntryCapacityModel(int entryLanes, int circulatingLanes,
                                                LaneKind lane) {
  if (entryLanes == 1 && lane == LaneKind::kEntry) {
    if (circulatingLanes == 1) return kOneLaneOneCirculating;
    if (circulatingLanes == 2) return kRightLaneTwoCirculating;
    return std::nullopt;
  }
  if (entryLanes == 2 && (lane == LaneKind::kLeft || lane == LaneKind::kRight)) {
    if (circulatingLanes == 1) return kTwoLaneOneCirculating;
    if (circulatingLanes == 2) {
      return lane == LaneKind::kLeft ? kLeftLaneTwoCirculating : kRightLaneTwoCirculating;
    }
  }
  return std::nullopt;
}

std::optional<CapacityModel> BypassCapacityModel(int exitingLanes) {
  if (exitingLanes == 1) return kOneLaneOneCirculating;
  if (exitingLanes == 2) return kRightLaneTwoCirculating;
  return std::nullopt;
}

CapacityModel CalibratedCapacityModel(double criticalHeadway, double followUpHeadway) {
  return {kSecondsPerHour / followUpHeadway,
          (criticalHeadway - followUpHeadway / 2.0) / kSecondsPerHour};
}

double LaneCapacityPce(const CapacityModel& model, double conflictingFlowPce) {
  return model.intercept * Exp(-model.slope * conflictingFlowPce);
}

}  // namespace gyrocap::hcm7
