// Step 2: the flows an entry and a bypass lane yield to. Right-hand traffic,
// counterclockwise circulation: in front of an entry pass the vehicles of the
// leg just upstream that go through, left or back, the opposite leg's left
// turns and U-turns, and the U-turns of the leg just downstream.
#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

// Any j names a leg, taken modulo 4: in two's complement its last two bits,
// for a negative j as well.
static_assert(kApproachCount == 4);
int Leg(int j) { return j & (kApproachCount - 1); }
int Upstream(int j) { return Leg(Leg(j) + 1); }
int Opposite(int j) { return Leg(Leg(j) + 2); }
int Downstream(int j) { return Leg(Leg(j) + 3); }

}  // namespace

double FlowSum(const FlowParts& parts) {
  if (parts.empty()) return 0.0;
  // From the first part on, not from 0: 0 + (−0) would lose a negative zero.
  double sum = parts[0].flowPce;
  for (std::size_t k = 1; k < parts.size(); ++k) sum = sum + parts[k].flowPce;
  return sum;
}

double CirculatingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j) {
  return FlowSum(CirculatingFlowParts(flowsPce, j));
}

// Approach j's right turns leave at the downstream leg. The stream leaving
// there: that leg's own U-turns, the opposite leg's left turns, the upstream
// leg's through vehicles and j's right turns, of which those on the bypass
// are the bypass's own flow.
double ExitingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j,
                   double bypassFlowPce) {
  return ExitingFlow(ExitingFlowParts(flowsPce, j), flowsPce[Leg(j)].right, bypassFlowPce);
}

double ExitingFlow(const FlowParts& exitingFlowParts, double rightTurnsPce, double bypassFlowPce) {
  return FlowSum(exitingFlowParts) + rightTurnsPce - bypassFlowPce;
}

void AddCirculatingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j,
                             FlowParts& parts) {
  const int downstream = Downstream(j);
  const int opposite = Opposite(j);
  const int upstream = Upstream(j);
  parts.push_back({downstream, Movement::kUTurn, flowsPce[downstream].uTurn});
  parts.push_back({opposite, Movement::kLeft, flowsPce[opposite].left});
  parts.push_back({opposite, Movement::kUTurn, flowsPce[opposite].uTurn});
  parts.push_back({upstream, Movement::kThrough, flowsPce[upstream].through});
  parts.push_back({upstream, Movement::kLeft, flowsPce[upstream].left});
  parts.push_back({upstream, Movement::kUTurn, flowsPce[upstream].uTurn});
}

void AddExitingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j,
                         FlowParts& parts) {
  const int downstream = Downstream(j);
  const int opposite = Opposite(j);
  const int upstream = Upstream(j);
  parts.push_back({downstream, Movement::kUTurn, flowsPce[downstream].uTurn});
  parts.push_back({opposite, Movement::kLeft, flowsPce[opposite].left});
  parts.push_back({upstream, Movement::kThrough, flowsPce[upstream].through});
}

FlowParts CirculatingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j) {
  FlowParts parts;
  AddCirculatingFlowParts(flowsPce, j, parts);
  return parts;
}

FlowParts ExitingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j) {
  FlowParts parts;
  AddExitingFlowParts(flowsPce, j, parts);
  return parts;
}

}  // namespace gyrocap::hcm7
