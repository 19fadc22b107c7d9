// ObjectEvaluate through the built library, one body for both builds: the
// POSIX suite runs it against libgyrocap.so, the Windows suite against
// Gyrocap.dll under Wine, each over its own host_under_test.h. The worked
// examples bit for bit, the bytes the library must leave alone, the warnings
// in the log, the status window and the tally, and the version check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "host_under_test.h"
#include "untouched_bytes.h"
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

class MovementFlows : public HostUnderTest {};

TEST_F(MovementFlows, WorkedExampleThroughTheEntryPoint) {
  Records records;
  SetUpMovementFlowExample(records);
  ASSERT_EQ(Evaluate(records), 0);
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

TEST_F(MovementFlows, MixOffApproachKeepsTheHostsTruckSlots) {
  Records records(1, 0xAB);
  records.SetText(layout::logPath, "");
  records.SetInt32(layout::writeReport, 0);  // no report writer: no "Missing File" box
  records.SetDouble(layout::periodHours, 0, 1.0);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetVehicleMix(approach, approach == 1, 0.04, 0.02);
    records.SetVolumes(approach, 10, 20, 30);
    records.SetBicycles(approach, 2, 0, 0);
  }
  Evaluate(records);
  for (uint32_t slot = 0; slot < 12; ++slot) {
    const bool mixOn = slot / 3 == 1;
    for (const layout::Field* field :
         {&layout::movementSingleUnitPce, &layout::movementTrailerPce}) {
      const unsigned char* bytes = records.At(*field, slot);
      const bool untouched =
          std::all_of(bytes, bytes + 8, [](unsigned char b) { return b == 0xAB; });
      EXPECT_EQ(untouched, !mixOn) << field->name << " slot " << slot;
    }
  }
}

// The pattern's options ask for a report, which the test report writer
// beside the library takes.
class UntouchedBytes : public HostUnderTest, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(UntouchedBytes, OnlyTheSelectedScenariosResultFieldsChange) {
  const ScenarioCase c = GetParam();
  Records records = UntouchedBytesRecords(c.evaluatedScenario);
  const Records before = records;
  ASSERT_EQ(Evaluate(records, c.scenarioIndex), 0);
  ExpectOnlyResultFieldsChanged(before, records, c.evaluatedScenario);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, UntouchedBytes, ::testing::ValuesIn(kScenarioCases),
                         [](const auto& info) {
                           return "index" + std::to_string(info.param.scenarioIndex);
                         });

class WorkedIntersection : public HostUnderTest {
 protected:
  void AttachLog(Records& records) {
    records.SetText(layout::logPath, logPath);
    records.SetUInt8(layout::warningLevel, 1);
  }

  const std::string logPath = File("run.log");
};

// The scenario is the index's low byte: 257 evaluates the second one.
TEST_F(WorkedIntersection, BothTrafficSidesInTheSecondScenario) {
  for (const IntersectionResult& want : kWorkedResults) {
    SCOPED_TRACE(want.leftHandTraffic ? "left-hand traffic" : "right-hand traffic");
    Records records(2);
    SetUpWorkedIntersection(records, want.leftHandTraffic, 1);
    ASSERT_EQ(Evaluate(records, 257, true), 0);
    ExpectWorkedResults(records, want, 1);
  }
}

TEST_F(WorkedIntersection, CapacityCases) {
  for (const CapacityCase& c : kCapacityCases) {
    SCOPED_TRACE(c.label);
    Records records;
    SetUpCapacityCase(records, c);
    ASSERT_EQ(Evaluate(records), 0);
    EXPECT_EQ(records.Double(layout::circulatingFlow, 0), c.circulatingFlow);
    EXPECT_EQ(records.Double(layout::entryCapacityBase, 0), c.base);
    EXPECT_EQ(records.Double(layout::entryCapacity, 0), c.capacity);
  }
}

// Each new line costs the status window four messages.
TEST_F(WorkedIntersection, WarningsReachTheLogAndTheStatusWindowInOrderAndAreCounted) {
  Records records;
  SetUpWorkedIntersection(records, false);
  AttachLog(records);
  std::uint8_t tally = 10;
  ASSERT_EQ(Evaluate(records, 0, true, &tally), 0);

  std::vector<std::string> logged, shown;
  for (const ExpectedWarning& w : kWorkedWarnings) {
    logged.push_back("Warning: " + std::string(w.text));
    shown.emplace_back(w.text);
  }
  EXPECT_EQ(LogLines(logPath), logged);
  EXPECT_EQ(StatusLines(), shown);
  EXPECT_EQ(StatusMessageCount(), 4 * shown.size());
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
  ASSERT_EQ(Evaluate(records, 0, true, &tally), 0);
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
  EXPECT_EQ(StatusLines(), shown);
  // 6 new lines of four messages, 3 repeated ones of two.
  EXPECT_EQ(StatusMessageCount(), 6u * 4 + 3u * 2);
  EXPECT_EQ(records.Text(layout::intersectionLos), "F");
}

struct VersionCase {
  const char* label;
  std::int32_t recordVersion;
  std::int32_t optionsVersion;
  bool boxShown;
};

class VersionCheck : public HostUnderTest, public ::testing::WithParamInterface<VersionCase> {};

// The box has no owner even when the host passes its status window, and the
// evaluation after it is the same as with the right stamps.
TEST_P(VersionCheck, OneOwnerlessErrorBoxThenTheSameResults) {
  const VersionCase& c = GetParam();
  Records reference;
  SetUpMovementFlowExample(reference);
  Records records = reference;
  Evaluate(reference, 0, true);
  EXPECT_TRUE(TakeBoxes().empty());

  records.SetInt32(layout::recordVersion, c.recordVersion);
  records.SetInt32(layout::optionsVersion, c.optionsVersion);
  EXPECT_EQ(Evaluate(records, 0, true), 0);

  const std::vector<HostBox> boxes = TakeBoxes();
  if (c.boxShown) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvex for Windows");
    EXPECT_EQ(boxes[0].text, "Compatibility error using evaluate DLL.");
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_EQ(boxes[0].style, static_cast<std::uint32_t>(GYROCAP_MB_ICONERROR | GYROCAP_MB_OK));
  } else {
    EXPECT_TRUE(boxes.empty());
  }
  // Only the stamps themselves differ.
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

}  // namespace
}  // namespace gyrocap::testing
