// Step 2: the flows an entry and a bypass lane yield to. Right-hand traffic,
// counterclockwise circulation: in front of an entry pass the vehicles of the
// leg just upstream that go through, left or back, the opposite leg's left
// turns and U-turns, and the U-turns of the leg just downstream.
#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

// Any j names a leg, taken modulo 4.
int Leg(int j) { return ((j % kApproachCount) + kApproachCount) % kApproachCount; }
int Upstream(int j) { return Leg(Leg(j) + 1); }
int Opposite(int j) { return Leg(Leg(j) + 2); }
int Downstream(int j) { return Leg(Leg(j) + 3); }

}  // namespace

double CirculatingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j) {
  const Movements& downstream = flowsPce[Downstream(j)];
  const Movements& opposite = flowsPce[Opposite(j)];
  const Movements& upstream = flowsPce[Upstream(j)];
  return downstream.uTurn + opposite.left + opposite.uTurn + upstream.through + upstream.left +
         upstream.uTurn;
}

// Approach j's right turns leave at the downstream leg. The stream leaving
// there: that leg's own U-turns, the opposite leg's left turns, the upstream
// leg's through vehicles and j's right turns, of which those on the bypass
// are the bypass's own flow.
double ExitingFlow(const std::array<Movements, kApproachCount>& flowsPce, int j,
                   double bypassFlowPce) {
  const Movements& downstream = flowsPce[Downstream(j)];
  const Movements& opposite = flowsPce[Opposite(j)];
  const Movements& upstream = flowsPce[Upstream(j)];
  return downstream.uTurn + opposite.left + upstream.through + flowsPce[Leg(j)].right -
         bypassFlowPce;
}

FlowParts CirculatingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j) {
  const int downstream = Downstream(j);
  const int opposite = Opposite(j);
  const int upstream = Upstream(j);
  FlowParts parts;
  parts.push_back({downstream, Movement::kUTurn, flowsPce[downstream].uTurn});
  parts.push_back({opposite, Movement::kLeft, flowsPce[opposite].left});
  parts.push_back({opposite, Movement::kUTurn, flowsPce[opposite].uTurn});
  parts.push_back({upstream, Movement::kThrough, flowsPce[upstream].through});
  parts.push_back({upstream, Movement::kLeft, flowsPce[upstream].left});
  parts.push_back({upstream, Movement::kUTurn, flowsPce[upstream].uTurn});
  return parts;
}

FlowParts ExitingFlowParts(const std::array<Movements, kApproachCount>& flowsPce, int j) {
  const int downstream = Downstream(j);
  const int opposite = Opposite(j);
  const int upstream = Upstream(j);
  FlowParts parts;
  parts.push_back({downstream, Movement::kUTurn, flowsPce[downstream].uTurn});
  parts.push_back({opposite, Movement::kLeft, flowsPce[opposite].left});
  parts.push_back({upstream, Movement::kThrough, flowsPce[upstream].through});
  return parts;
}

}  // namespace gyrocap::hcm7
