#include "model/circulating_flows.h"

#include <array>

#include "diagnostics/message_log.h"
#include "gyrocap/method_rules.h"

namespace gyrocap::model {
namespace {

// Around the circle from approach j: the leg just upstream in right-hand
// traffic, the opposite leg, and the leg just upstream in left-hand traffic.
constexpr std::array<int, kApproachCount> nextApproach = {1, 2, 3, 0};
constexpr std::array<int, kApproachCount> oppositeApproach = {2, 3, 0, 1};
constexpr std::array<int, kApproachCount> previousApproach = {3, 0, 1, 2};

// The entries the capacity formulas cover; only these put traffic into the circle.
constexpr std::uint8_t kOneLaneEntry = 1;
constexpr std::uint8_t kTwoLaneEntry = 2;

}  // namespace

std::uint8_t CountEntryLanes(const layout::RecordView& view, int approach) {
  using namespace layout;
  const auto element = static_cast<std::uint32_t>(approach);
  const auto lanes = [&](const SubField& type) -> unsigned {
    return view.Sub<std::uint8_t>(laneCounts, element, type);
  };
  const unsigned number = view.UInt16(intersectionNumber);

  std::uint8_t lanesByType[GYROCAP_LANE_TYPE_COUNT];
  for (std::size_t k = 0; k < kLaneTypes.size(); ++k) {
    lanesByType[k] = static_cast<std::uint8_t>(lanes(kLaneTypes[k]));
  }
  const std::uint8_t entryLanes = GyrocapEntryLaneCount(lanesByType);

  // Exclusive through lanes win; every other lane type is then ignored.
  // Without them the turn lanes, shared lanes included, make the entry.
  if (lanes(laneThru) != 0) {
    const unsigned turnLanes = lanes(laneLeft) + lanes(laneLeftThru) + lanes(laneRiteThru) +
                               lanes(laneRite) + lanes(laneLeftThruRite);
    if (turnLanes > 0) {
      diagnostics::LogWarning(
          "round_exclusivelanes",
          "Intersection #%u: Ignorning turn lanes using exclusive through lanes only.", number);
    }
  } else if (entryLanes != 0) {
    diagnostics::LogWarning("round_turnlanes",
                            "Intersection #%u: No exclusive through lanes using turn lanes.",
                            number);
  }
  return entryLanes;
}

void ComputeCirculatingFlows(const Evaluation& evaluation) {
  const layout::RecordView& view = evaluation.view;

  // The flow with which each movement loads the circle, PCE/h.
  std::array<double, kSlotCount> circulatingContribution{};
  for (int approach = 0; approach < kApproachCount; ++approach) {
    const std::uint8_t lanes = evaluation.entryLanes[static_cast<std::size_t>(approach)];
    const bool loadsTheCircle = lanes == kOneLaneEntry || lanes == kTwoLaneEntry;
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
