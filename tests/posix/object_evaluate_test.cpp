// ObjectEvaluate through the built library, what only a POSIX host sees: the
// cursor of the library's own stand-in. What both builds must show is in
// tests/both_builds/.
#include <gtest/gtest.h>

#include "gyrocap_library.h"

namespace gyrocap::testing {
namespace {

GyrocapLibrary& Library() { return GyrocapLibrary::Get(); }

TEST(Frame, CursorIsRestoredEvenAfterAMessageBox) {
  static const char hostCursor[] = "host cursor";
  Library().setCursor(hostCursor);
  Records records;
  records.SetInt32(layout::recordVersion, 1);
  EXPECT_EQ(Library().Evaluate(records), 0);
  EXPECT_EQ(Library().TakeMessageBoxes().size(), 1u);
  EXPECT_EQ(Library().getCursor(), hostCursor);
  Library().setCursor(nullptr);
}

}  // namespace
}  // namespace gyrocap::testing
