// The capacity model through the real DLL under Wine: the worked
// intersection bit for bit as the POSIX build gives it, and its warnings in
// the log, the tally and the status window, in order.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"
#include "windows_files.h"
#include "worked_checks.h"

namespace gyrocap::testing {
namespace {

// The log's lines, each without its CR LF; a line without one fails.
std::vector<std::string> LogLines(const std::string& path) {
  const std::string text = ReadFile(path);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class WorkedIntersection : public HostTest {
 protected:
  void AttachLog(Records& records) {
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
  }

  TempFolder folder;
  const std::string logPath = folder.File("run.log");
  StatusWindow status;
};

TEST_F(WorkedIntersection, BothTrafficSidesInTheSecondScenario) {
  for (const IntersectionResult& want : kWorkedResults) {
    SCOPED_TRACE(want.leftHandTraffic ? "left-hand traffic" : "right-hand traffic");
    Records records(2);
    SetUpWorkedIntersection(records, want.leftHandTraffic, 1);
    ASSERT_EQ(Dll().Evaluate(records, 257, status.handle()), 0);
    ExpectWorkedResults(records, want, 1);
  }
}

TEST_F(WorkedIntersection, CapacityCases) {
  for (const CapacityCase& c : kCapacityCases) {
    SCOPED_TRACE(c.label);
    Records records;
    SetUpCapacityCase(records, c);
    ASSERT_EQ(Dll().Evaluate(records), 0);
    EXPECT_EQ(records.Double(layout::circulatingFlow, 0), c.circulatingFlow);
    EXPECT_EQ(records.Double(layout::entryCapacityBase, 0), c.base);
    EXPECT_EQ(records.Double(layout::entryCapacity, 0), c.capacity);
  }
}

// Each new line costs four sends; the message the host queued before the call
// is dispatched after the first line, once.
TEST_F(WorkedIntersection, WarningsReachTheLogAndTheStatusWindowInOrder) {
  Records records;
  SetUpWorkedIntersection(records, false);
  AttachLog(records);
  std::uint8_t tally = 10;
  status.PostTestMessage(5);
  ASSERT_EQ(Dll().Evaluate(records, 0, status.handle(), &tally), 0);

  std::vector<std::string> logged, shown;
  std::vector<UINT> sends;
  for (const ExpectedWarning& w : kWorkedWarnings) {
    logged.push_back("Warning: " + std::string(w.text));
    shown.emplace_back(w.text);
    sends.insert(sends.end(),
                 {kStatusGetLineCount, kStatusGetLine, kStatusAppendLine, kStatusAfterAppend});
  }
  EXPECT_EQ(LogLines(logPath), logged);
  EXPECT_EQ(status.lines, shown);
  EXPECT_EQ(status.StatusMessageNumbers(), sends);
  ASSERT_GT(status.events.size(), 4u);
  EXPECT_EQ(status.events[4], (StatusEvent{kTestMessage, 5, 0, ""}));
  EXPECT_EQ(tally, 14);
  ExpectWorkedResults(records, kWorkedResults[0]);
}

// Nine warnings, the most one run gives: the time period, a lane warning per
// approach (four equal lines, shown once) and a lane-count warning per
// approach. 250 + 9 wraps to 3.
TEST_F(WorkedIntersection, NineWarningsWrapTheTallyAndRepeatedLinesAreShownOnce) {
  Records records;
  records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
  records.SetDouble(layout::periodHours, 0, 0.5);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {1, 1, 3, 1, 1, 1});
    records.SetVolumes(approach, 10, 10, 10);
  }
  AttachLog(records);
  std::uint8_t tally = 250;
  ASSERT_EQ(Dll().Evaluate(records, 0, status.handle(), &tally), 0);
  EXPECT_EQ(tally, 3);

  const std::string period =
      "Intersection #407: Non-standard time period. Expected 1.00 or 0.25.  Calculation will "
      "still run.";
  const std::string lanes =
      "Intersection #407: Ignorning turn lanes using exclusive through lanes only.";
  std::vector<std::string> shown = {period, lanes};
  std::vector<std::string> logged = {"Warning: " + period};
  for (int i = 0; i < 4; ++i) logged.push_back("Warning: " + lanes);
  for (const char* name : {"northbound", "eastbound", "southbound", "westbound"}) {
    const std::string line =
        "Intersection #407 [" + std::string(name) + "]: More than 2 lanes.  Calculation failed.";
    shown.push_back(line);
    logged.push_back("Warning: " + line);
  }
  EXPECT_EQ(LogLines(logPath), logged);
  EXPECT_EQ(status.lines, shown);
  // 6 new lines of four sends, 3 repeated ones of two.
  EXPECT_EQ(status.StatusMessageNumbers().size(), 6u * 4 + 3u * 2);
  EXPECT_EQ(records.Text(layout::intersectionLos), "F");
}

}  // namespace
}  // namespace gyrocap::testing
