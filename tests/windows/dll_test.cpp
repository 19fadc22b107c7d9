// The real DLL under Wine, driven as the host drives it.
#include <gtest/gtest.h>

#include "gyrocap_dll.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

TEST(WindowsDll, EvaluatesTheMovementFlowExample) {
  GyrocapDll& dll = GyrocapDll::Get();
  ASSERT_NE(dll.evaluate, nullptr);
  Records records;
  SetUpMovementFlowExample(records);
  const HCURSOR before = GetCursor();
  ASSERT_EQ(dll.Evaluate(records), 0);
  EXPECT_EQ(GetCursor(), before);
  for (const MovementFlowRow& row : kMovementFlowExample) {
    SCOPED_TRACE(row.slot);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementCarVolume, row.slot), row.car);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementBicyclePce, row.slot), row.bicyclePce);
    EXPECT_DOUBLE_EQ(records.Double(layout::movementPce, row.slot), row.pce);
    if (row.mixOn) {
      EXPECT_DOUBLE_EQ(records.Double(layout::movementSingleUnitPce, row.slot), row.singleUnit);
      EXPECT_DOUBLE_EQ(records.Double(layout::movementTrailerPce, row.slot), row.trailer);
    }
  }
}

}  // namespace
}  // namespace gyrocap::testing
