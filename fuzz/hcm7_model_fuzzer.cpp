// The HCM 7th-edition method on arbitrary inputs: every field, lane count and
// enumerator taken from the bytes, hostile values included. A crash, a
// sanitizer report or a result outside its promises is a fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "gyrocap/hcm7/roundabout.h"

namespace {

using namespace gyrocap::hcm7;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "hcm7 model: %s\n", what);
  std::abort();
}

double AnyDouble(FuzzedDataProvider& data) {
  // Mostly ordinary traffic figures, sometimes any bit pattern at all.
  if (data.ConsumeBool()) return data.ConsumeFloatingPointInRange(-10.0, 3000.0);
  return data.ConsumeFloatingPoint<double>();
}

RoundaboutInput ReadInput(FuzzedDataProvider& data) {
  RoundaboutInput input;
  for (ApproachInput& approach : input.approaches) {
    approach.entryLanes = data.ConsumeIntegralInRange(-1, 3);
    approach.circulatingLanes = data.ConsumeIntegralInRange(0, 3);
    approach.exitingLanes = data.ConsumeIntegralInRange(0, 3);
    approach.laneAssignment = static_cast<LaneAssignment>(data.ConsumeIntegralInRange(0, 6));
    if (data.ConsumeBool()) approach.leftLaneShare = AnyDouble(data);
    approach.bypass = static_cast<Bypass>(data.ConsumeIntegralInRange(0, 4));
    approach.heavyVehicleShare = AnyDouble(data);
    approach.pedestrians = AnyDouble(data);
    approach.volumes = {AnyDouble(data), AnyDouble(data), AnyDouble(data), AnyDouble(data)};
  }
  input.peakHourFactor = AnyDouble(data);
  input.periodHours = AnyDouble(data);
  if (data.ConsumeBool()) input.calibration = CapacityModel{AnyDouble(data), AnyDouble(data)};
  input.leftHandTraffic = data.ConsumeBool();
  return input;
}

bool IsLevel(char letter) { return letter >= 'A' && letter <= 'F'; }

void Check(const RoundaboutResult& result) {
  for (const ApproachResult& approach : result.approaches) {
    if (!approach.evaluated && !approach.lanes.empty()) Fail("lanes on an approach left out");
    if (approach.lanes.size() > 3) Fail("more than three lanes");
    if (approach.controlDelay.has_value() != approach.levelOfService.has_value()) {
      Fail("approach delay without level or level without delay");
    }
    if (approach.levelOfService && !IsLevel(*approach.levelOfService)) Fail("approach level");
    for (const LaneResult& lane : approach.lanes) {
      if (!IsLevel(lane.levelOfService)) Fail("lane level");
      if (lane.volumeToCapacity > 1.0 && lane.levelOfService != 'F') Fail("v/c above 1 not F");
    }
  }
  if (result.intersectionDelay.has_value() != result.levelOfService.has_value()) {
    Fail("intersection delay without level or level without delay");
  }
  if (result.levelOfService && !IsLevel(*result.levelOfService)) Fail("intersection level");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Check(Evaluate(ReadInput(data)));
  return 0;
}
