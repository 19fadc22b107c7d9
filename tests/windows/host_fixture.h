// What every Windows test runs inside: a host cursor that the calls must put
// back, and the message-box capture, so that a box nobody expected fails the
// test instead of waiting for a person.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "gyrocap_dll.h"
#include "host_status_window.h"
#include "message_box_capture.h"

namespace gyrocap::testing {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Dll().evaluate, nullptr);
    hostCursor_ = LoadCursorA(nullptr, IDC_CROSS);
    previousCursor_ = SetCursor(hostCursor_);
  }
  void TearDown() override {
    EXPECT_EQ(GetCursor(), hostCursor_);
    for (const CapturedBox& box : boxes_.Take()) {
      ADD_FAILURE() << "unexpected message box \"" << box.caption << "\": " << box.text;
    }
    SetCursor(previousCursor_);
  }

  static GyrocapDll& Dll() { return GyrocapDll::Get(); }
  std::vector<CapturedBox> TakeBoxes() { return boxes_.Take(); }

 private:
  MessageBoxCapture boxes_;
  HCURSOR hostCursor_ = nullptr;
  HCURSOR previousCursor_ = nullptr;
};

}  // namespace gyrocap::testing
