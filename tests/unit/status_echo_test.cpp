// The echo into the host's status window: the four sends, the repeated last
// line, the queue drain, and a host that fills the whole line buffer.
#include "diagnostics/status_echo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "diagnostics/diagnostics_state.h"
#include "status_window.h"

namespace gyrocap::diagnostics {
namespace {

using testing::kAfterAppend;
using testing::kAppendLine;
using testing::kGetLine;
using testing::kGetLineCount;
using testing::kLineBufferSize;
using testing::QueueTarget;
using testing::StatusWindow;
using testing::WindowEvent;

constexpr std::uint32_t kQueuedMessage = 0x0401;

class StatusEchoTest : public ::testing::Test {
 protected:
  void SetUp() override { diagnosticsState.statusWindow = &window; }
  void TearDown() override {
    diagnosticsState.statusWindow = nullptr;
    // Leave no message behind for the next test.
    GyrocapWindow sink{[](GyrocapWindow*, std::uint32_t, std::uintptr_t, std::intptr_t) {
      return std::intptr_t{0};
    }};
    diagnosticsState.statusWindow = &sink;
    PumpMessages();
    diagnosticsState.statusWindow = nullptr;
  }

  std::vector<WindowEvent> events;
  StatusWindow window{events};
  QueueTarget target{events};
};

TEST_F(StatusEchoTest, ANewLineIsAppendedInFourSendsAndThenTheQueueIsDrained) {
  window.lines = {"earlier", "last"};
  GyrocapPostMessage(&target, kQueuedMessage, 5, 6);
  EchoStatus("new line");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], (WindowEvent{"send", kGetLineCount, 0, 0}));
  EXPECT_EQ(events[1].message, kGetLine);
  EXPECT_EQ(events[1].wParam, 1u);
  EXPECT_NE(events[1].lParam, 0);
  EXPECT_EQ(events[2].message, kAppendLine);
  EXPECT_EQ(events[2].wParam, 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(events[2].lParam), "new line");
  EXPECT_EQ(events[3], (WindowEvent{"send", kAfterAppend, 1, 0}));
  EXPECT_EQ(events[4], (WindowEvent{"dispatch", kQueuedMessage, 5, 6}));
  EXPECT_EQ(window.lines.back(), "new line");
}

TEST_F(StatusEchoTest, TheLastLineAgainIsNotAppendedAndTheQueueWaits) {
  window.lines = {"same"};
  GyrocapPostMessage(&target, kQueuedMessage, 0, 0);
  EchoStatus("same");
  EXPECT_EQ(window.Messages(), (std::vector<std::uint32_t>{kGetLineCount, kGetLine}));
  EXPECT_EQ(window.lines.size(), 1u);
}

TEST_F(StatusEchoTest, TheComparisonIsCaseSensitive) {
  window.lines = {"Same"};
  EchoStatus("same");
  EXPECT_EQ(window.lines, (std::vector<std::string>{"Same", "same"}));
}

TEST_F(StatusEchoTest, AnEmptyListIsAskedForLineMinusOneWithAllBitsSet) {
  EchoStatus("first");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[1].message, kGetLine);
  EXPECT_EQ(events[1].wParam, ~std::uintptr_t{0});
  EXPECT_EQ(window.lines, std::vector<std::string>{"first"});
}

TEST_F(StatusEchoTest, WithoutAStatusWindowNothingIsSentOrDispatched) {
  diagnosticsState.statusWindow = nullptr;
  GyrocapPostMessage(&target, kQueuedMessage, 0, 0);
  EchoStatus("text");
  PumpMessages();
  EXPECT_TRUE(events.empty());
}

TEST_F(StatusEchoTest, AHostThatFillsTheWholeBufferCannotCarryTheComparisonPastIt) {
  // The host writes 4096 bytes with no terminating zero: the last line is
  // taken as its first 4095 bytes, which equal the text.
  const std::string text(kLineBufferSize - 1, 'a');
  window.answerGetLine = [](char* buffer) { std::memset(buffer, 'a', kLineBufferSize); };
  window.lines = {"anything"};
  EchoStatus(text.c_str());
  EXPECT_EQ(window.lines.size(), 1u);
  // A text that differs in its last byte is appended.
  const std::string other = std::string(kLineBufferSize - 2, 'a') + "b";
  EchoStatus(other.c_str());
  EXPECT_EQ(window.lines.size(), 2u);
}

}  // namespace
}  // namespace gyrocap::diagnostics
