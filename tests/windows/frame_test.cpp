// The call frame of the real DLL under Wine: results through the entry point,
// the version boxes, the host's cursor and the host's message queue.
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "untouched_bytes.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

class Frame : public HostTest {};

TEST_F(Frame, EvaluatesTheMovementFlowExample) {
  Records records;
  SetUpMovementFlowExample(records);
  ASSERT_EQ(Dll().Evaluate(records), 0);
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

// The pattern's options ask for a report: the test report writer beside the
// DLL takes it, so no box appears.
class UntouchedBytes : public HostTest, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(UntouchedBytes, OnlyTheSelectedScenariosResultFieldsChange) {
  const ScenarioCase c = GetParam();
  Records records = UntouchedBytesRecords(c.evaluatedScenario);
  const Records before = records;
  ASSERT_EQ(Dll().Evaluate(records, c.scenarioIndex), 0);
  ExpectOnlyResultFieldsChanged(before, records, c.evaluatedScenario);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, UntouchedBytes, ::testing::ValuesIn(kScenarioCases),
                         [](const auto& info) {
                           return "index" + std::to_string(info.param.scenarioIndex);
                         });

struct VersionCase {
  const char* label;
  std::int32_t recordVersion;
  std::int32_t optionsVersion;
  bool boxShown;
};

class VersionCheck : public HostTest, public ::testing::WithParamInterface<VersionCase> {};

// The box has no owner even when the host passes its status window, and the
// evaluation after it is the same as with the right stamps.
TEST_P(VersionCheck, OneOwnerlessErrorBoxThenTheSameResults) {
  const VersionCase& c = GetParam();
  Records reference;
  SetUpMovementFlowExample(reference);
  Records records = reference;
  StatusWindow status;
  Dll().Evaluate(reference, 0, status.handle());

  records.SetInt32(layout::recordVersion, c.recordVersion);
  records.SetInt32(layout::optionsVersion, c.optionsVersion);
  EXPECT_EQ(Dll().Evaluate(records, 0, status.handle()), 0);

  const std::vector<CapturedBox> boxes = TakeBoxes();
  if (c.boxShown) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvex for Windows");
    EXPECT_EQ(boxes[0].text, "Compatibility error using evaluate DLL.");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].observedStyle, static_cast<UINT>(MB_ICONERROR | MB_OK));
  } else {
    EXPECT_TRUE(boxes.empty());
  }
  records.SetInt32(layout::recordVersion, layout::kRecordVersion);
  records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  EXPECT_EQ(records.record, reference.record);
}

INSTANTIATE_TEST_SUITE_P(Stamps, VersionCheck,
                         ::testing::Values(VersionCase{"both_right", 25523, 645, false},
                                           VersionCase{"record_wrong", 25522, 645, true},
                                           VersionCase{"both_wrong", 0, 646, true},
                                           VersionCase{"options_wrong", 25523, 644, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The fixture's cursor is a loaded one; a host that shows no cursor at all
// gets none back, also after a box.
TEST_F(Frame, NoCursorBeforeMeansNoCursorAfter) {
  SetCursor(nullptr);
  Records records;
  records.SetInt32(layout::recordVersion, 1);
  Dll().Evaluate(records);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(GetCursor(), nullptr);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
}

// A run that adds no line to the status window leaves the host's queue alone.
TEST_F(Frame, QueueIsLeftAloneWhenNoLineIsShown) {
  StatusWindow status;
  status.PostTestMessage(1);
  Records records;
  SetUpMovementFlowExample(records);
  Dll().Evaluate(records, 0, status.handle());
  EXPECT_TRUE(status.events.empty());
  EXPECT_EQ(status.TakeWaitingTestMessages(), std::vector<WPARAM>{1});
}

}  // namespace
}  // namespace gyrocap::testing
