// ObjectEvaluate through the built library, as a POSIX host calls it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "gyrocap_library.h"
#include "untouched_bytes.h"
#include "worked_checks.h"

namespace gyrocap::testing {
namespace {

GyrocapLibrary& Library() { return GyrocapLibrary::Get(); }

TEST(MovementFlows, WorkedExampleThroughTheEntryPoint) {
  Records records;
  SetUpMovementFlowExample(records);
  ASSERT_EQ(Library().Evaluate(records), 0);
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

class UntouchedBytes : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(UntouchedBytes, OnlyTheSelectedScenariosResultFieldsChange) {
  const ScenarioCase c = GetParam();
  Records records = UntouchedBytesRecords(c.evaluatedScenario);
  const Records before = records;
  ASSERT_EQ(Library().Evaluate(records, c.scenarioIndex), 0);
  Library().TakeMessageBoxes();  // the pattern asks for a report: "Missing File"
  ExpectOnlyResultFieldsChanged(before, records, c.evaluatedScenario);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, UntouchedBytes, ::testing::ValuesIn(kScenarioCases),
                         [](const auto& info) {
                           return "index" + std::to_string(info.param.scenarioIndex);
                         });

TEST(MovementFlows, MixOffApproachKeepsTheHostsTruckSlots) {
  Records records(1, 0xAB);
  records.SetText(layout::logPath, "");
  records.SetInt32(layout::writeReport, 0);  // no report writer: no "Missing File" box
  records.SetDouble(layout::periodHours, 0, 1.0);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetVehicleMix(approach, approach == 1, 0.04, 0.02);
    records.SetVolumes(approach, 10, 20, 30);
    records.SetBicycles(approach, 2, 0, 0);
  }
  Library().Evaluate(records);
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

TEST(WorkedIntersection, BothTrafficSidesThroughTheEntryPoint) {
  for (const IntersectionResult& want : kWorkedResults) {
    SCOPED_TRACE(want.leftHandTraffic ? "left-hand traffic" : "right-hand traffic");
    Records records(2);
    SetUpWorkedIntersection(records, want.leftHandTraffic, 1);
    ASSERT_EQ(Library().Evaluate(records, 1), 0);
    ExpectWorkedResults(records, want, 1);
  }
}

TEST(WorkedIntersection, CapacityCasesThroughTheEntryPoint) {
  for (const CapacityCase& c : kCapacityCases) {
    SCOPED_TRACE(c.label);
    Records records;
    SetUpCapacityCase(records, c);
    ASSERT_EQ(Library().Evaluate(records), 0);
    EXPECT_EQ(records.Double(layout::circulatingFlow, 0), c.circulatingFlow);
    EXPECT_EQ(records.Double(layout::entryCapacityBase, 0), c.base);
    EXPECT_EQ(records.Double(layout::entryCapacity, 0), c.capacity);
  }
}

// A run log in a fresh temporary file, removed afterwards.
class RunLog {
 public:
  RunLog() {
    char name[] = "/tmp/gyrocap-model-XXXXXX";
    const int descriptor = mkstemp(name);
    EXPECT_GE(descriptor, 0);
    close(descriptor);
    path_ = name;
  }
  ~RunLog() { std::remove(path_.c_str()); }
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  void AttachTo(Records& records) {
    records.SetText(layout::logPath, path_);
    records.SetUInt8(layout::warningLevel, 1);
  }
  // The log's lines, each without its CR LF.
  std::vector<std::string> Lines() const {
    std::ifstream file(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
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

 private:
  std::string path_;
};

TEST(WorkedIntersection, WarningsReachTheLogInOrderAndAreCounted) {
  RunLog log;
  Records records;
  SetUpWorkedIntersection(records, false);
  log.AttachTo(records);
  uint8_t tally = 10;
  ASSERT_EQ(Library().Evaluate(records, 0, nullptr, &tally), 0);

  std::vector<std::string> expected;
  for (const ExpectedWarning& w : kWorkedWarnings) {
    expected.push_back("Warning: " + std::string(w.text));
  }
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(tally, 14);
  ExpectWorkedResults(records, kWorkedResults[0]);
}

// The time-period warning, then a lane warning for every approach, then a
// lane-count warning for every approach: nine, the most one run can give.
TEST(WorkedIntersection, NineWarningsAtMostAndTheTallyWraps) {
  RunLog log;
  Records records;
  records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
  records.SetDouble(layout::periodHours, 0, 0.5);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {1, 1, 3, 1, 1, 1});
    records.SetVolumes(approach, 10, 10, 10);
  }
  log.AttachTo(records);
  uint8_t tally = 250;
  ASSERT_EQ(Library().Evaluate(records, 0, nullptr, &tally), 0);
  EXPECT_EQ(tally, 3);

  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_NE(lines[0].find("Intersection #407: Non-standard time period"), std::string::npos)
      << lines[0];
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(lines[i],
              "Warning: Intersection #407: Ignorning turn lanes using exclusive through lanes "
              "only.");
  }
  const char* const names[] = {"northbound", "eastbound", "southbound", "westbound"};
  for (std::size_t i = 5; i < 9; ++i) {
    EXPECT_EQ(lines[i], std::string("Warning: Intersection #407 [") + names[i - 5] +
                            "]: More than 2 lanes.  Calculation failed.");
  }
  EXPECT_EQ(records.Text(layout::intersectionLos), "F");
}

struct VersionCase {
  const char* label;
  int32_t recordVersion;
  int32_t optionsVersion;
  bool boxShown;
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheck, OneBoxForAWrongStampThenTheSameResults) {
  const VersionCase& c = GetParam();
  Records reference;
  SetUpMovementFlowExample(reference);
  Records records = reference;
  Library().Evaluate(reference);
  Library().TakeMessageBoxes();

  records.SetInt32(layout::recordVersion, c.recordVersion);
  records.SetInt32(layout::optionsVersion, c.optionsVersion);
  EXPECT_EQ(Library().Evaluate(records), 0);

  const auto boxes = Library().TakeMessageBoxes();
  if (c.boxShown) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, "Compatibility error using evaluate DLL.");
    EXPECT_EQ(boxes[0].caption, "Quorvex for Windows");
    EXPECT_EQ(boxes[0].style, GYROCAP_MB_ICONERROR | GYROCAP_MB_OK);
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
                                           VersionCase{"record_wrong_options_wrong", 0, 646, true},
                                           VersionCase{"options_wrong", 25523, 644, true}),
                         [](const auto& info) { return std::string(info.param.label); });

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
