// Results of one scenario built in a test, as a method would leave them,
// for the tests of the layers that write them.
#pragma once

#include <limits>

#include <string>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool::built {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An approach the method evaluated, its marks as every method sets them.
inline ApproachResult Evaluated(int lanes, double circulating, double capacity, double entryFlow,
                                double delay, double queue) {
  ApproachResult approach;
  approach.entryLanes = lanes;
  approach.circulatingFlow = circulating;
  approach.capacityBase = capacity;
  approach.capacity = capacity;
  approach.entryFlow = entryFlow;
  approach.saturation = capacity <= 0.0 ? kInfinity : entryFlow / capacity;
  approach.controlDelay = delay;
  approach.queue95 = queue;
  approach.traffic = entryFlow;
  MarkApproach(approach, kRulesGrading);
  return approach;
}

inline ApproachResult NotEvaluated(int lanes, double circulating, ApproachState state,
                                   double traffic) {
  ApproachResult approach;
  approach.entryLanes = lanes;
  approach.circulatingFlow = circulating;
  approach.state = state;
  approach.traffic = traffic;
  return approach;
}

// One lane of an HCM approach.
inline LaneResult Lane(LaneKind lane, double flow, double capacity, double delay,
                       LevelOfService level) {
  LaneResult result;
  result.lane = lane;
  result.flowPce = flow;
  result.flowVeh = flow / 1.02;
  result.capacityPce = capacity;
  result.capacityVeh = capacity / 1.02;
  result.saturation = flow / capacity;
  result.controlDelay = delay;
  result.levelOfService = level;
  result.queue95 = 1.5;
  return result;
}

inline IntersectionInput Intersection(const std::string& name = "Ring, \"north\"") {
  IntersectionInput intersection;
  intersection.name = name;
  intersection.number = 12;
  intersection.scenarios = {ScenarioInput{"AM", {}, {}}};
  return intersection;
}

// Figures of every width the table meets: huge, negative, infinite, not a
// number, and an approach without figures.
inline ScenarioResult Mixed() {
  ScenarioResult result;
  result.name = "AM";
  result.approaches = {
      Evaluated(1, 44709.7, -22943.2, 1e300, kInfinity, kInfinity),
      Evaluated(2, 300.0, 2208.0, 44689.7, 8661.3, 5313.4),
      Evaluated(1, 1e300, kNaN, 300.0, kNaN, kNaN),
      NotEvaluated(3, 410.0, ApproachState::kTooManyLanes, 450.0),
  };
  result.intersectionDelay = kInfinity;
  result.levelOfService = LevelOfService::kF;
  return result;
}

inline ScenarioResult NothingEvaluated() {
  ScenarioResult result;
  result.name = "Night";
  result.approaches = {
      NotEvaluated(3, 0.0, ApproachState::kTooManyLanes, 250.0),
      NotEvaluated(0, 0.0, ApproachState::kNoEntryLane, 250.0),
      NotEvaluated(1, 0.0, ApproachState::kNoTraffic, 0.0),
      NotEvaluated(0, 0.0, ApproachState::kNoTraffic, 0.0),
  };
  result.approaches[3].absent = true;
  result.levelOfService = LevelOfService::kF;
  return result;
}

// The same scenario by the HCM method: the northbound entry of two lanes.
inline ScenarioResult ByLanes() {
  ScenarioResult result = Mixed();
  result.method = Method::kHcm7;
  ApproachResult& northbound = result.approaches[0];
  northbound = Evaluated(2, 500.0, 1800.0, 900.0, 12.0, 3.0);
  northbound.lanes = {Lane(LaneKind::kLeft, 400.0, 900.0, 11.0, LevelOfService::kB),
                      Lane(LaneKind::kRight, 500.0, 900.0, 13.0, LevelOfService::kB)};
  northbound.laneAssignment = "LT,TR";
  return result;
}

}  // namespace gyrocap::tool::built
