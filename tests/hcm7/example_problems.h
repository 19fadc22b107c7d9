// The manual's two worked roundabout examples as inputs of the method.
#pragma once

#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7::testing {

// Single-lane roundabout with bypass lanes: four one-lane entries against one
// circulating lane, a non-yielding bypass on the southbound and a yielding
// one on the westbound approach, 2 % heavy vehicles, PHF 0.94, 50 p/h across
// the northbound entry.
inline RoundaboutInput SingleLaneWithBypasses() {
  RoundaboutInput input;
  input.peakHourFactor = 0.94;
  input.periodHours = 0.25;
  for (ApproachInput& approach : input.approaches) approach.heavyVehicleShare = 0.02;
  input.approaches[kNorthbound].volumes = {30.0, 105.0, 210.0, 50.0};  // U, L, T, R veh/h
  input.approaches[kNorthbound].pedestrians = 50.0;
  input.approaches[kEastbound].volumes = {50.0, 190.0, 280.0, 85.0};
  input.approaches[kSouthbound].volumes = {20.0, 175.0, 95.0, 580.0};
  input.approaches[kSouthbound].bypass = Bypass::kNonYielding;
  input.approaches[kWestbound].volumes = {20.0, 110.0, 395.0, 610.0};
  input.approaches[kWestbound].bypass = Bypass::kYielding;
  return input;
}

// Multilane roundabout: a one-lane northbound entry and a two-lane LT,R
// southbound entry against two circulating lanes, two-lane LT,TR east- and
// westbound entries against one; 2 % heavy vehicles north- and southbound,
// 5 % east- and westbound, PHF 0.95.
inline RoundaboutInput Multilane() {
  RoundaboutInput input;
  input.peakHourFactor = 0.95;
  input.periodHours = 0.25;
  ApproachInput& northbound = input.approaches[kNorthbound];
  northbound.volumes = {0.0, 50.0, 60.0, 120.0};
  northbound.heavyVehicleShare = 0.02;
  northbound.circulatingLanes = 2;
  ApproachInput& southbound = input.approaches[kSouthbound];
  southbound.volumes = {0.0, 240.0, 60.0, 400.0};
  southbound.heavyVehicleShare = 0.02;
  southbound.entryLanes = 2;
  southbound.circulatingLanes = 2;
  southbound.laneAssignment = LaneAssignment::kLeftThroughAndRight;
  ApproachInput& eastbound = input.approaches[kEastbound];
  eastbound.volumes = {0.0, 230.0, 420.0, 80.0};
  eastbound.heavyVehicleShare = 0.05;
  eastbound.entryLanes = 2;
  eastbound.laneAssignment = LaneAssignment::kLeftThroughAndThroughRight;
  ApproachInput& westbound = input.approaches[kWestbound];
  westbound.volumes = {0.0, 400.0, 250.0, 90.0};
  westbound.heavyVehicleShare = 0.05;
  westbound.entryLanes = 2;
  westbound.laneAssignment = LaneAssignment::kLeftThroughAndThroughRight;
  return input;
}

}  // namespace gyrocap::hcm7::testing
