// The real DLL under Wine, driven as the host drives it.
#include <gtest/gtest.h>

#include "gyrocap_dll.h"
#include "worked_checks.h"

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

// The same bits as the POSIX build: every result of the worked intersection,
// for both traffic sides, in the second scenario block.
TEST(WindowsDll, EvaluatesTheWorkedIntersection) {
  GyrocapDll& dll = GyrocapDll::Get();
  ASSERT_NE(dll.evaluate, nullptr);
  for (const IntersectionResult& want : kWorkedResults) {
    SCOPED_TRACE(want.leftHandTraffic ? "left-hand traffic" : "right-hand traffic");
    Records records(2);
    SetUpWorkedIntersection(records, want.leftHandTraffic, 1);
    ASSERT_EQ(dll.Evaluate(records, 1), 0);
    ExpectWorkedResults(records, want, 1);
  }
}

TEST(WindowsDll, EvaluatesTheCapacityCases) {
  GyrocapDll& dll = GyrocapDll::Get();
  ASSERT_NE(dll.evaluate, nullptr);
  for (const CapacityCase& c : kCapacityCases) {
    SCOPED_TRACE(c.label);
    Records records;
    SetUpCapacityCase(records, c);
    ASSERT_EQ(dll.Evaluate(records), 0);
    EXPECT_EQ(records.Double(layout::circulatingFlow, 0), c.circulatingFlow);
    EXPECT_EQ(records.Double(layout::entryCapacityBase, 0), c.base);
    EXPECT_EQ(records.Double(layout::entryCapacity, 0), c.capacity);
  }
}

}  // namespace
}  // namespace gyrocap::testing
