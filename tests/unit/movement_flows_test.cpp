// The first model stage over a bare byte buffer.
#include "model/movement_flows.h"

#include <gtest/gtest.h>

#include "record_builder.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

void EvaluateFlows(Records& records) {
  model::ComputeMovementFlows(layout::RecordView(records.record.data(), 0, records.options.data()));
}

struct MixCase {
  const char* label;
  bool mixOn;
  double singleUnit, trailer, volume, bicycles;
  double car, singleUnitPce, trailerPce, pce;
};

TEST(MovementFlows, MixCases) {
  const MixCase cases[] = {
      {"mix off", false, 0.3, 0.3, 100, 10, 100, 0, 0, 105},
      {"mix on, no trucks", true, 0, 0, 100, 10, 100, 0, 0, 105},
      {"mix on, half and half", true, 0.5, 0.5, 100, 10, 0, 75, 100, 180},
      {"bicycles only", true, 0.04, 0.02, 0, 8, 0, 0, 0, 4},
      {"shares above one", true, 0.75, 0.5, 100, 0, -25, 112.5, 100, 187.5},
      {"negative volume", false, 0, 0, -50, 0, -50, 0, 0, -50},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    records.SetVehicleMix(2, c.mixOn, c.singleUnit, c.trailer);
    records.SetDouble(layout::movementVolume, 7, c.volume);
    records.SetDouble(layout::bicycleVolume, 7, c.bicycles);
    EvaluateFlows(records);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementCarVolume, 7), c.car);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementSingleUnitPce, 7), c.singleUnitPce);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementTrailerPce, 7), c.trailerPce);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementBicyclePce, 7), c.bicycles * 0.5);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementPce, 7), c.pce);
  }
}

// The total keeps the grouping (trailer + single) + car, then bike + flow.
TEST(MovementFlows, GroupingIsBitExact) {
  Records records;
  const double v = 333.3, s = 0.07, t = 0.013, bikes = 17.1;
  records.SetVehicleMix(0, true, s, t);
  records.SetDouble(layout::movementVolume, 1, v);
  records.SetDouble(layout::bicycleVolume, 1, bikes);
  EvaluateFlows(records);
  const double car = (1.0 - (t + s)) * v;
  const double single = (v * s) * 1.5;
  const double trailer = (v * t) + (v * t);
  EXPECT_EQ(records.Double(layout::movementPce, 1), bikes * 0.5 + ((trailer + single) + car));
}

}  // namespace
}  // namespace gyrocap::testing
