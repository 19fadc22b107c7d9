// The run log, the warning tally and the status window through the built
// library, one body for both builds: the time-period warning end to end.
// What only one platform's host sees (its message queue, its cursor) is in
// tests/posix/run_log_test.cpp and tests/windows/run_log_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "diagnostics_cases.h"
#include "file_bytes.h"
#include "host_under_test.h"

namespace gyrocap::testing {
namespace {

const std::string kPeriodLine = std::string("Warning: ") + kPeriodWarning + "\r\n";

class RunLog : public HostUnderTest {
 protected:
  void SetUp() override {
    HostUnderTest::SetUp();
    ASSERT_FALSE(Folder().empty());
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
    records.SetUInt16(layout::intersectionNumber, 12);
    records.SetDouble(layout::periodHours, 0, 0.5);
  }

  std::int32_t EvaluateRun(bool withStatusWindow = true) {
    return Evaluate(records, 0, withStatusWindow, &tally);
  }

  const std::string logPath = File("run.log");
  Records records;
  std::uint8_t tally = 0;
};

class PeriodCheck : public RunLog, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodCheck, OnlyAnHourOrAQuarterPassWithoutAWarning) {
  const PeriodCase c = GetParam();
  records.SetDouble(layout::periodHours, 0, c.periodHours);
  ASSERT_EQ(EvaluateRun(), 0);
  if (c.warned) {
    EXPECT_EQ(ReadFile(logPath), kPeriodLine);
    EXPECT_EQ(StatusLines(), std::vector<std::string>{kPeriodWarning});
    EXPECT_EQ(tally, 1);
  } else {
    EXPECT_EQ(ReadFile(logPath), "");
    EXPECT_EQ(StatusMessageCount(), 0u);
    EXPECT_EQ(tally, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodCheck, ::testing::ValuesIn(kPeriodCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Appended behind what was there, with CR LF, and closed when the call returns.
TEST_F(RunLog, TheLineIsAppendedToAnExistingLogWhichIsClosedAfterTheCall) {
  WriteFile(logPath, "an earlier run\r\n");
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), "an earlier run\r\n" + kPeriodLine);
  EXPECT_TRUE(IsClosed(logPath));
}

// The second run finds its line last in the window: logged and counted, but
// not shown again, for two status messages instead of four.
TEST_F(RunLog, TwoRunsWithTheSameWarningShowItOnce) {
  ASSERT_EQ(EvaluateRun(), 0);
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(logPath), kPeriodLine + kPeriodLine);
  EXPECT_EQ(tally, 2);
  EXPECT_EQ(StatusLines(), std::vector<std::string>{kPeriodWarning});
  EXPECT_EQ(StatusMessageCount(), 4u + 2u);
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

class Tally : public RunLog, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(Tally, GrowsByTheWarningsWritten) {
  const TallyCase& c = GetParam();
  records.SetText(layout::logPath, *c.logName != '\0' ? File(c.logName) : "");
  records.SetUInt8(layout::warningLevel, c.warningLevel);
  tally = c.before;
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(tally, c.after);
  EXPECT_EQ(StatusLines().size(), c.lineShown ? 1u : 0u);
  if (!c.lineShown) {
    EXPECT_EQ(StatusMessageCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, Tally,
                         ::testing::Values(TallyCase{"one_warning", "run.log", 1, 40, 41, true},
                                           TallyCase{"wraps", "run.log", 1, 255, 0, true},
                                           TallyCase{"level_zero", "run.log", 0, 40, 40, false},
                                           TallyCase{"level_three", "run.log", 3, 0, 1, true},
                                           TallyCase{"no_log", "", 1, 5, 5, false},
                                           TallyCase{"log_cannot_be_opened",
                                                     "no such folder/run.log", 1, 5, 5, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RunLog, AnEmptyLogPathTouchesNoFileAndShowsNothing) {
  records.SetText(layout::logPath, "");
  tally = 5;
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
  EXPECT_EQ(StatusMessageCount(), 0u);
  EXPECT_EQ(tally, 5);
}

TEST_F(RunLog, LevelZeroStillOpensTheLogButWritesNothing) {
  records.SetUInt8(layout::warningLevel, 0);
  tally = 40;
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_TRUE(std::filesystem::exists(logPath));
  EXPECT_EQ(ReadFile(logPath), "");
  EXPECT_EQ(StatusMessageCount(), 0u);
  EXPECT_EQ(tally, 40);
}

// A logPath with no zero in its 256 bytes is not a file name: read on past
// the field it would name a file in our folder (the warning level and the
// intersection number follow it), but no log is opened at all. One byte
// shorter, it is a file name like any other.
TEST_F(RunLog, ALogPathWithoutATerminatingZeroOpensNoLog) {
  std::string unterminated = (Folder() / "x").string();
  unterminated.resize(layout::logPath.width, 'x');
  records.SetText(layout::logPath, unterminated);
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
  EXPECT_EQ(StatusMessageCount(), 0u);
  EXPECT_EQ(tally, 0);
  unterminated.back() = '\0';
  records.SetText(layout::logPath, unterminated);
  ASSERT_EQ(EvaluateRun(), 0);
  EXPECT_EQ(ReadFile(unterminated.c_str()), kPeriodLine);
}

TEST_F(RunLog, WithoutAStatusWindowTheLogStillGetsTheLine) {
  ASSERT_EQ(EvaluateRun(false), 0);
  EXPECT_EQ(ReadFile(logPath), kPeriodLine);
  EXPECT_EQ(tally, 1);
  EXPECT_EQ(StatusMessageCount(), 0u);
}

}  // namespace
}  // namespace gyrocap::testing
