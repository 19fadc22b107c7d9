// The run log and the status window under Wine, what only a Windows host
// sees: a real window procedure, the thread's real message queue and the
// wait cursor. What both builds must show is in
// tests/both_builds/run_log_test.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "diagnostics_cases.h"
#include "host_fixture.h"
#include "windows_files.h"

namespace gyrocap::testing {
namespace {

const std::string kPeriodLine = std::string("Warning: ") + kPeriodWarning + "\r\n";

class RunLogTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_FALSE(folder.path().empty());
    logPath = folder.File("run.log");
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
    records.SetUInt16(layout::intersectionNumber, 12);
    records.SetDouble(layout::periodHours, 0, 0.5);
  }

  std::int32_t Evaluate(HWND statusWindow) {
    return Dll().Evaluate(records, 0, statusWindow, &tally);
  }

  TempFolder folder;
  std::string logPath;
  Records records;
  StatusWindow status;
  std::uint8_t tally = 0;
};

TEST_F(RunLogTest, ANewLineTakesFourSendsAndThenTheQueueIsDrained) {
  status.PostTestMessage(7);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  const std::vector<StatusEvent> expected = {
      {kStatusGetLineCount, 0, 0, ""},
      {kStatusGetLine, ~WPARAM{0}, status.events.at(1).lParam, ""},  // an empty list: index -1
      {kStatusAppendLine, 0, status.events.at(2).lParam, kPeriodWarning},
      {kStatusAfterAppend, 1, 0, ""},
      {kTestMessage, 7, 0, ""},
  };
  EXPECT_EQ(status.events, expected);
  EXPECT_NE(status.events[1].lParam, 0);
  // The run shows the system's wait cursor meanwhile.
  EXPECT_EQ(status.cursors, std::vector<HCURSOR>(4, LoadCursorA(nullptr, IDC_WAIT)));
  EXPECT_TRUE(status.TakeWaitingTestMessages().empty());
}

// The list's last line decides, exactly and case-sensitively; a repeated
// line costs two sends and leaves the host's queue alone.
struct LastLineCase {
  const char* label;
  std::vector<std::string> lines;
  bool shown;
};

class LastLine : public RunLogTest, public ::testing::WithParamInterface<LastLineCase> {};

TEST_P(LastLine, AWarningEqualToTheLastLineIsNotShownAgain) {
  const LastLineCase& c = GetParam();
  status.lines = c.lines;
  status.PostTestMessage(3);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_EQ(ReadFile(logPath), kPeriodLine);
  EXPECT_EQ(tally, 1);
  std::vector<std::string> expectedLines = c.lines;
  if (c.shown) expectedLines.push_back(kPeriodWarning);
  EXPECT_EQ(status.lines, expectedLines);
  ASSERT_GE(status.events.size(), 2u);
  EXPECT_EQ(status.events[1].wParam, c.lines.size() - 1);
  if (c.shown) {
    EXPECT_EQ(status.events.back(), (StatusEvent{kTestMessage, 3, 0, ""}));
    EXPECT_TRUE(status.TakeWaitingTestMessages().empty());
  } else {
    EXPECT_EQ(status.StatusMessageNumbers(),
              (std::vector<UINT>{kStatusGetLineCount, kStatusGetLine}));
    EXPECT_EQ(status.TakeWaitingTestMessages(), std::vector<WPARAM>{3});
  }
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LastLine,
    ::testing::Values(LastLineCase{"same_as_last", {"older", kPeriodWarning}, false},
                      LastLineCase{"same_as_an_earlier_one", {kPeriodWarning, "newer"}, true},
                      LastLineCase{"differs_in_case", {Upper(kPeriodWarning)}, true},
                      LastLineCase{
                          "one_character_more", {std::string(kPeriodWarning) + " "}, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Without a status window the library takes nothing off the host's queue.
TEST_F(RunLogTest, WithoutAStatusWindowTheQueueIsLeftAlone) {
  status.PostTestMessage(9);
  ASSERT_EQ(Evaluate(nullptr), 0);
  EXPECT_EQ(tally, 1);
  EXPECT_TRUE(status.events.empty());
  EXPECT_EQ(status.TakeWaitingTestMessages(), std::vector<WPARAM>{9});
}

}  // namespace
}  // namespace gyrocap::testing
