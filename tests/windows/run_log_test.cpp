// The run log, the warning tally and the status window under Wine: the
// time-period warning end to end, through the Windows text stream, a real
// window procedure and the thread's real message queue.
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

class PeriodCheck : public RunLogTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodCheck, OnlyAnHourOrAQuarterPassWithoutAWarning) {
  const PeriodCase c = GetParam();
  records.SetDouble(layout::periodHours, 0, c.periodHours);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  if (c.warned) {
    EXPECT_EQ(ReadFile(logPath), kPeriodLine);
    EXPECT_EQ(status.lines, std::vector<std::string>{kPeriodWarning});
    EXPECT_EQ(tally, 1);
  } else {
    EXPECT_EQ(ReadFile(logPath), "");
    EXPECT_TRUE(status.events.empty());
    EXPECT_EQ(tally, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodCheck, ::testing::ValuesIn(kPeriodCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Appended behind what was there, and closed when the call returns: a file
// the C runtime still held open could not be deleted.
TEST_F(RunLogTest, TheLineIsAppendedWithCrLfToAnExistingLogWhichIsClosedAfterTheCall) {
  WriteFile(logPath, "an earlier run\r\n");
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_EQ(ReadFile(logPath), "an earlier run\r\n" + kPeriodLine);
  EXPECT_TRUE(DeleteFileA(logPath.c_str())) << "error " << GetLastError();
}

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

TEST_F(RunLogTest, TwoRunsWithTheSameWarningShowItOnce) {
  ASSERT_EQ(Evaluate(status.handle()), 0);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_EQ(ReadFile(logPath), kPeriodLine + kPeriodLine);
  EXPECT_EQ(tally, 2);
  EXPECT_EQ(status.lines, std::vector<std::string>{kPeriodWarning});
}

// What reaches the host's tally, by the run's outcome. The tally is the
// host's: added to, never reset, wrapping at 256.
struct TallyCase {
  const char* label;
  const char* logName;  // in the test's folder; "" for no log
  std::uint8_t warningLevel;
  std::uint8_t before, after;
  bool lineShown;
};

class Tally : public RunLogTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(Tally, GrowsByTheWarningsWritten) {
  const TallyCase& c = GetParam();
  records.SetText(layout::logPath, *c.logName != '\0' ? folder.File(c.logName) : "");
  records.SetUInt8(layout::warningLevel, c.warningLevel);
  tally = c.before;
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_EQ(tally, c.after);
  EXPECT_EQ(status.lines.size(), c.lineShown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, Tally,
                         ::testing::Values(TallyCase{"one_warning", "run.log", 1, 40, 41, true},
                                           TallyCase{"wraps", "run.log", 1, 255, 0, true},
                                           TallyCase{"level_zero", "run.log", 0, 40, 40, false},
                                           TallyCase{"level_three", "run.log", 3, 0, 1, true},
                                           TallyCase{"no_log", "", 1, 5, 5, false},
                                           TallyCase{"log_cannot_be_opened",
                                                     "no such folder\\run.log", 1, 5, 5, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RunLogTest, AnEmptyLogPathTouchesNoFile) {
  records.SetText(layout::logPath, "");
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(RunLogTest, LevelZeroStillOpensTheLogButWritesNothing) {
  records.SetUInt8(layout::warningLevel, 0);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_TRUE(std::filesystem::exists(logPath));
  EXPECT_EQ(ReadFile(logPath), "");
}

// A logPath with no zero in its 256 bytes is not a file name: read on past
// the field it would name a file in our folder, but no log is opened at all.
// One byte shorter, it is a file name like any other.
TEST_F(RunLogTest, ALogPathWithoutATerminatingZeroOpensNoLog) {
  std::string unterminated = folder.path().string() + "\\";
  unterminated.resize(layout::logPath.width, 'x');
  records.SetText(layout::logPath, unterminated);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(status.events.empty());
  EXPECT_EQ(tally, 0);
  unterminated.back() = '\0';
  records.SetText(layout::logPath, unterminated);
  ASSERT_EQ(Evaluate(status.handle()), 0);
  EXPECT_EQ(ReadFile(unterminated.c_str()), kPeriodLine);
}

// Without a status window the line is logged and counted, and the library
// takes nothing off the host's queue.
TEST_F(RunLogTest, WithoutAStatusWindowTheQueueIsLeftAlone) {
  status.PostTestMessage(9);
  ASSERT_EQ(Evaluate(nullptr), 0);
  EXPECT_EQ(ReadFile(logPath), kPeriodLine);
  EXPECT_EQ(tally, 1);
  EXPECT_TRUE(status.events.empty());
  EXPECT_EQ(status.TakeWaitingTestMessages(), std::vector<WPARAM>{9});
}

}  // namespace
}  // namespace gyrocap::testing
