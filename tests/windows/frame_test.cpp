// The call frame of the real DLL under Wine, what only a Windows host sees:
// the host's own cursor and its message queue. What both builds must show is
// in tests/both_builds/.
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "windows_files.h"
#include "worked_checks.h"

namespace gyrocap::testing {
namespace {

class Frame : public HostTest {};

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

// The message the host queued before the call is dispatched after the first
// line the run shows (its four status messages), once.
TEST_F(Frame, QueueIsDrainedAfterTheFirstLine) {
  StatusWindow status;
  Records records;
  SetUpWorkedIntersection(records, false);
  TempFolder folder;
  records.SetText(layout::logPath, folder.File("run.log"));
  records.SetUInt8(layout::warningLevel, 1);
  status.PostTestMessage(5);
  ASSERT_EQ(Dll().Evaluate(records, 0, status.handle()), 0);
  ASSERT_GT(status.events.size(), 4u);
  EXPECT_EQ(status.StatusMessageNumbers().size(), 4 * std::size(kWorkedWarnings));
  EXPECT_EQ(status.events[4], (StatusEvent{kTestMessage, 5, 0, ""}));
  EXPECT_TRUE(status.TakeWaitingTestMessages().empty());
}

}  // namespace
}  // namespace gyrocap::testing
