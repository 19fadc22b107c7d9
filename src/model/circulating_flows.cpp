#include "model/circulating_flows.h"

#include <array>

#include "gyrocap/method_rules.h"

namespace gyrocap::model {
namespace {

// Around the circle from approach j: the leg just upstream in right-hand
// traffic, the opposite leg, and the leg just upstream in left-hand traffic.
constexpr std::array<int, kApproachCount> nextApproach = {1, 2, 3, 0};
constexpr std::array<int, kApproachCount> oppositeApproach = {2, 3, 0, 1};
constexpr std::array<int, kApproachCount> previousApproach = {3, 0, 1, 2};

}  // namespace

void ComputeCirculatingFlows(const Evaluation& evaluation) {
  const layout::RecordView& view = evaluation.view;

  // The flow with which each movement loads the circle, PCE/h.
  std::array<double, kSlotCount> circulatingContribution{};
  for (int approach = 0; approach < kApproachCount; ++approach) {
    const std::uint8_t lanes = evaluation.entryLanes[static_cast<std::size_t>(approach)];
    // Only the entries the capacity formulas cover put traffic into the circle.
    const bool loadsTheCircle = GyrocapEntryLanesCovered(lanes) != 0;
    for (int movement = 0; movement < kMovementCount; ++movement) {
      const std::uint32_t k = Slot(approach, movement);
      circulatingContribution[k] = loadsTheCircle ? view.Double(layout::movementPce, k) : 0.0;
    }
  }
  const auto c = [&](int approach, Movement movement) {
    return circulatingContribution[Slot(approach, movement)];
  };

  const bool leftHandTraffic = view.Int32(layout::leftHandTraffic) != 0;
  for (int j = 0; j < kApproachCount; ++j) {
    const auto index = static_cast<std::size_t>(j);
    double flow;
    if (!leftHandTraffic) {
      // Counterclockwise: the opposite leg's left turners, then the through
      // and left turners of the leg just upstream.
      const int opposite = oppositeApproach[index];
      const int upstream = nextApproach[index];
      flow = (c(opposite, kLeft) + c(upstream, kThrough)) + c(upstream, kLeft);
    } else {
      // Clockwise, the mirror image: right turns take the left turns' place.
      const int opposite = oppositeApproach[index];
      const int upstream = previousApproach[index];
      flow = (c(opposite, kRight) + c(upstream, kThrough)) + c(upstream, kRight);
    }
    view.SetDouble(layout::circulatingFlow, static_cast<std::uint32_t>(j), flow);
  }
}

}  // namespace gyrocap::model
