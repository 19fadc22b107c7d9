// ObjectEvaluate through the built library, as a POSIX host calls it.
#include <gtest/gtest.h>

#include <cstring>

#include "gyrocap_library.h"
#include "worked_examples.h"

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

// Every byte the library does not own keeps the host's value: the fixed part,
// the options, the host's stretches and slots, every other scenario.
struct ScenarioCase {
  int32_t scenarioIndex;
  int evaluatedScenario;
};

class UntouchedBytes : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(UntouchedBytes, OnlyTheSelectedScenariosResultFieldsChange) {
  const auto [scenarioIndex, scenario] = GetParam();
  Records records(3);
  records.FillPattern();
  records.SetInt32(layout::recordVersion, layout::kRecordVersion);
  records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  records.SetText(layout::logPath, "");
  records.SetDouble(layout::periodHours, 0, 1.0);
  records.SetVehicleMix(0, true, 0.1, 0.05);
  records.SetVehicleMix(1, false, 0.1, 0.05);
  records.SetVehicleMix(2, true, 0.0, 0.0);
  records.SetVehicleMix(3, false, 0.0, 0.0);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, 1, 0, 0, 0});
    records.SetVolumes(approach, 100, 200, 50, scenario);
    records.SetBicycles(approach, 0, 0, 0);
  }
  for (uint32_t a = 0; a < 4; ++a) records.SetDouble(layout::pedestrianVolume, a, 0.0);
  const Records before = records;

  ASSERT_EQ(Library().Evaluate(records, scenarioIndex), 0);

  const std::vector<bool> writable = WritableBytes(records, scenario);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < records.record.size(); ++i) {
    if (records.record[i] != before.record[i]) {
      ++changed;
      EXPECT_TRUE(writable[i]) << "record byte " << i << " changed";
    }
  }
  EXPECT_GT(changed, 0u) << "the selected scenario received no results";
  EXPECT_EQ(records.options, before.options);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, UntouchedBytes,
                         ::testing::Values(ScenarioCase{0, 0}, ScenarioCase{1, 1},
                                           ScenarioCase{256, 0}, ScenarioCase{257, 1}),
                         [](const auto& info) {
                           return "index" + std::to_string(info.param.scenarioIndex);
                         });

TEST(MovementFlows, MixOffApproachKeepsTheHostsTruckSlots) {
  Records records(1, 0xAB);
  records.SetText(layout::logPath, "");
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
