// The whole capacity model over one scenario of a bare byte buffer: the
// stages in their order, the warnings in theirs.
#include "model/capacity_model.h"

#include <gtest/gtest.h>

#include "fake_message_log.h"
#include "model_test_support.h"
#include "worked_checks.h"

namespace gyrocap::testing {
namespace {

std::vector<LoggedWarning> LaneCountWarnings(std::initializer_list<const char*> approaches) {
  std::vector<LoggedWarning> warnings;
  for (const char* name : approaches) {
    warnings.push_back({"round_lanecount", std::string("Intersection #407 [") + name +
                                               "]: More than 2 lanes.  Calculation failed."});
  }
  return warnings;
}

TEST(CapacityModel, WorkedIntersectionOnBothTrafficSides) {
  for (const IntersectionResult& want : kWorkedResults) {
    SCOPED_TRACE(want.leftHandTraffic ? "left-hand traffic" : "right-hand traffic");
    Records records;
    SetUpWorkedIntersection(records, want.leftHandTraffic);
    model::Evaluation evaluation = EvaluationOf(records);
    model::RunCapacityModel(evaluation);

    ExpectWorkedResults(records, want);
    EXPECT_EQ(evaluation.flowSum, 1400);

    std::vector<LoggedWarning> warnings;
    for (const ExpectedWarning& w : kWorkedWarnings) {
      warnings.push_back({std::string(w.key), std::string(w.text)});
    }
    EXPECT_EQ(TakeWarnings(), warnings);
  }
}

// Lane warnings for all four approaches first, then the lane-count warnings
// in approach order; an approach without traffic still gets its lane warning
// but never the lane-count warning.
TEST(CapacityModel, WarningOrderAndAnIntersectionWithoutCapacity) {
  Records records;
  records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
  records.SetLanes(0, {0, 0, 3, 0, 1, 0});
  records.SetLanes(1, {1, 1, 0, 0, 1, 0});
  records.SetLanes(2, {0, 0, 0, 0, 0, 1});
  records.SetLanes(3, {0, 0, 4, 0, 0, 0});
  records.SetVolumes(0, 10, 10, 10);
  records.SetVolumes(1, 10, 10, 10);
  records.SetVolumes(3, 10, 10, 10);
  model::Evaluation evaluation = EvaluationOf(records);
  model::RunCapacityModel(evaluation);

  std::vector<LoggedWarning> expected = {
      {"round_exclusivelanes",
       "Intersection #407: Ignorning turn lanes using exclusive through lanes only."},
      {"round_turnlanes", "Intersection #407: No exclusive through lanes using turn lanes."},
      {"round_turnlanes", "Intersection #407: No exclusive through lanes using turn lanes."},
  };
  for (const LoggedWarning& w : LaneCountWarnings({"northbound", "eastbound", "westbound"})) {
    expected.push_back(w);
  }
  EXPECT_EQ(TakeWarnings(), expected);

  // Southbound has one lane but no traffic: no approach has a capacity.
  for (std::uint32_t j = 0; j < 4; ++j) {
    EXPECT_EQ(records.Double(layout::approachDelay, j), GYROCAP_UNDEFINED_RESULT) << j;
  }
  EXPECT_EQ(records.Double(layout::intersectionDelay), GYROCAP_UNDEFINED_RESULT);
  EXPECT_EQ(records.Double(layout::intersectionDelayCopy), GYROCAP_UNDEFINED_RESULT);
  EXPECT_EQ(records.Text(layout::intersectionLos), "F");
}

// Two warnings per approach is the most the model can issue in one run.
TEST(CapacityModel, EightWarningsAtMost) {
  Records records;
  records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {1, 1, 3, 1, 1, 1});
    records.SetVolumes(approach, 10, 10, 10);
  }
  model::Evaluation evaluation = EvaluationOf(records);
  model::RunCapacityModel(evaluation);

  const LoggedWarning exclusive = {
      "round_exclusivelanes",
      "Intersection #407: Ignorning turn lanes using exclusive through lanes only."};
  std::vector<LoggedWarning> expected(4, exclusive);
  for (const LoggedWarning& w :
       LaneCountWarnings({"northbound", "eastbound", "southbound", "westbound"})) {
    expected.push_back(w);
  }
  EXPECT_EQ(TakeWarnings(), expected);
}

}  // namespace
}  // namespace gyrocap::testing
