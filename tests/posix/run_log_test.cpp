// The run log, the warning tally and the status window, through the built
// library: the time-period warning end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diagnostics_cases.h"
#include "gyrocap_library.h"
#include "status_window.h"
#include "temp_folder.h"

namespace gyrocap::testing {
namespace {

GyrocapLibrary& Library() { return GyrocapLibrary::Get(); }

// Whether any descriptor of this process has `path` open.
bool IsOpen(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
  }
  return false;
}

// A window that outlives every test, for messages left in the queue.
std::vector<WindowEvent> queueEvents;
QueueTarget queueTarget{queueEvents};

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    logPath = folder.File("run.log");
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
    records.SetUInt16(layout::intersectionNumber, 12);
    records.SetDouble(layout::periodHours, 0, 0.5);
    queueEvents.clear();
  }

  int32_t Evaluate(GyrocapWindow* statusWindow) {
    return Library().Evaluate(records, 0, statusWindow, &tally);
  }

  TempFolder folder;
  std::string logPath;
  Records records;
  std::vector<WindowEvent> events;
  StatusWindow window{events};
  uint8_t tally = 0;
};

class PeriodCheck : public RunLogTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodCheck, OnlyAnHourOrAQuarterPassWithoutAWarning) {
  const PeriodCase c = GetParam();
  records.SetDouble(layout::periodHours, 0, c.periodHours);
  ASSERT_EQ(Evaluate(&window), 0);
  if (c.warned) {
    EXPECT_EQ(ReadFile(logPath), std::string("Warning: ") + kPeriodWarning + "\r\n");
    EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
    EXPECT_EQ(tally, 1);
  } else {
    EXPECT_EQ(ReadFile(logPath), "");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tally, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodCheck, ::testing::ValuesIn(kPeriodCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RunLogTest, TheLineIsAppendedToAnExistingLogWhichIsClosedAfterTheCall) {
  WriteFile(logPath, "an earlier run\r\n");
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_EQ(ReadFile(logPath),
            std::string("an earlier run\r\nWarning: ") + kPeriodWarning + "\r\n");
  EXPECT_FALSE(IsOpen(logPath));
}

TEST_F(RunLogTest, TheStatusLineIsAppendedInFourSendsAndThenTheQueueIsDrained) {
  Library().postMessage(&queueTarget, 0x0401, 1, 2);
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_EQ(window.Messages(),
            (std::vector<uint32_t>{kGetLineCount, kGetLine, kAppendLine, kAfterAppend}));
  EXPECT_EQ(events[1].wParam, ~uintptr_t{0});  // an empty list: index -1
  EXPECT_EQ(queueEvents, (std::vector<WindowEvent>{{"dispatch", 0x0401, 1, 2}}));
}

TEST_F(RunLogTest, TwoRunsWithTheSameWarningShowItOnce) {
  ASSERT_EQ(Evaluate(&window), 0);
  events.clear();
  Library().postMessage(&queueTarget, 0x0402, 0, 0);
  ASSERT_EQ(Evaluate(&window), 0);
  const std::string line = std::string("Warning: ") + kPeriodWarning + "\r\n";
  EXPECT_EQ(ReadFile(logPath), line + line);
  EXPECT_EQ(tally, 2);
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
  // The repeated line costs two sends and leaves the queue alone.
  EXPECT_EQ(window.Messages(), (std::vector<uint32_t>{kGetLineCount, kGetLine}));
  EXPECT_TRUE(queueEvents.empty());
}

TEST_F(RunLogTest, WarningLevelZeroWritesAndCountsNothing) {
  records.SetUInt8(layout::warningLevel, 0);
  tally = 40;
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_TRUE(std::filesystem::exists(logPath));
  EXPECT_EQ(ReadFile(logPath), "");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tally, 40);
}

TEST_F(RunLogTest, TheTallyWrapsModulo256) {
  tally = 255;
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_EQ(tally, 0);
}

TEST_F(RunLogTest, AnEmptyLogPathTouchesNoFileAndShowsNothing) {
  records.SetText(layout::logPath, "");
  tally = 5;
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tally, 5);
}

TEST_F(RunLogTest, ALogThatCannotBeOpenedDropsTheRunsWarnings) {
  records.SetText(layout::logPath, folder.File("no such folder/run.log"));
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tally, 0);
}

TEST_F(RunLogTest, WithoutAStatusWindowTheLogStillGetsTheLine) {
  ASSERT_EQ(Evaluate(nullptr), 0);
  EXPECT_EQ(ReadFile(logPath), std::string("Warning: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(tally, 1);
}

// A logPath with no zero in its 256 bytes is not a file name: read on past
// the field it would name a file in our folder (the warning level and the
// intersection number follow it), but no log is opened at all.
TEST_F(RunLogTest, ALogPathWithoutATerminatingZeroOpensNoLog) {
  std::string unterminated = folder.path().string() + "/";
  unterminated.resize(layout::logPath.width, 'x');
  records.SetText(layout::logPath, unterminated);
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tally, 0);
  // One byte shorter, it is a file name like any other.
  unterminated.back() = '\0';
  records.SetText(layout::logPath, unterminated);
  ASSERT_EQ(Evaluate(&window), 0);
  EXPECT_EQ(ReadFile(unterminated.c_str()), std::string("Warning: ") + kPeriodWarning + "\r\n");
}

}  // namespace
}  // namespace gyrocap::testing
