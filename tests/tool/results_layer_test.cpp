// The results layer on its own: ReadResults over a record that the test
// fills as the library would, and the marks, the states of approaches that
// were not evaluated and the attribution of the library's warnings that
// follow from it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The layer under test, and the records it reads.
#include "gyrocap/method_rules.h"
#include "gyrocap/record_layout.h"
#include "host/host_records.h"
#include "input/input.h"
#include "methods/fhwa/fhwa_results.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What the library writes of one approach it evaluated.
struct Written {
  double circulating = 0.0, capacity = 1000.0, entryFlow = 0.0, delay = 5.0, queue = 1.0;
};

// The intersection's one scenario read back after a run in which the
// library wrote `written` for the approaches named there and left every
// other result undefined; each movement's flow in PCE/h is its volume.
ScenarioResult ReadBack(const IntersectionInput& intersection,
                        const std::vector<std::pair<int, Written>>& written,
                        const std::vector<std::string>& logLines = {},
                        std::optional<double> intersectionDelay = std::nullopt,
                        const char* level = "") {
  HostRecords records(intersection, RunSettings{});
  const layout::RecordView view = records.View(0);
  for (const layout::Field& field : layout::kAllFields) {
    if (field.base != layout::Base::Scenario || field.direction != layout::Direction::Out ||
        field.type != layout::FieldType::Double) {
      continue;
    }
    for (std::uint32_t i = 0; i < field.count; ++i)
      view.SetDouble(field, i, layout::kUndefinedResult);
  }
  for (int a = 0; a < kApproaches; ++a) {
    for (int m = 0; m < kMovements; ++m) {
      view.SetDouble(layout::movementPce, static_cast<std::uint32_t>(a * kMovements + m),
                     intersection.scenarios[0].volumes[a][m]);
    }
  }
  for (const auto& [a, w] : written) {
    const auto index = static_cast<std::uint32_t>(a);
    view.SetDouble(layout::circulatingFlow, index, w.circulating);
    view.SetDouble(layout::entryCapacityBase, index, w.capacity);
    view.SetDouble(layout::entryCapacity, index, w.capacity);
    view.SetDouble(layout::entryFlow, index, w.entryFlow);
    view.SetDouble(layout::approachDelay, index, w.delay);
    view.SetDouble(layout::movementQueueSlotsA, GyrocapSlot(a, GYROCAP_LEFT), w.queue);
  }
  view.SetDouble(layout::intersectionDelay, intersectionDelay.value_or(layout::kUndefinedResult));
  const char los[2] = {level[0], '\0'};
  view.SetBytes(layout::intersectionLos, los, sizeof los);
  return ReadResults(view, intersection, 0, static_cast<unsigned>(logLines.size()), logLines);
}

IntersectionInput OneScenario(const std::string& name = "AM") {
  IntersectionInput intersection;
  intersection.scenarios = {ScenarioInput{name, {}, {}}};
  return intersection;
}

// ---- Evaluated approaches ------------------------------------------------------

// The figures as the library wrote them; the v/c and the marks from them by
// the shared rules.
TEST(ResultsLayer, AnEvaluatedApproachCarriesItsFiguresAndMarks) {
  IntersectionInput intersection = OneScenario("Peak");
  intersection.approaches[0].lanes = {0, 1, 0, 1, 0, 0};  // leftthru + ritethru
  intersection.scenarios[0].volumes[0] = {100, 300, 50};
  const ScenarioResult result =
      ReadBack(intersection, {{0, {540, 1200, 450, 12.5, 3.25}}}, {}, 9.75, "A");
  EXPECT_EQ(result.method, Method::kFhwa);
  EXPECT_EQ(result.name, "Peak");
  EXPECT_EQ(result.intersectionDelay, 9.75);
  EXPECT_EQ(result.levelOfService, LevelOfService::kA);
  const ApproachResult& northbound = result.approaches[0];
  EXPECT_TRUE(northbound.evaluated());
  EXPECT_EQ(northbound.entryLanes, 2);
  EXPECT_EQ(northbound.circulatingFlow, 540.0);
  EXPECT_EQ(northbound.capacity, 1200.0);
  EXPECT_EQ(northbound.entryFlow, 450.0);
  EXPECT_EQ(northbound.saturation, 450.0 / 1200.0);
  EXPECT_EQ(northbound.controlDelay, 12.5);
  EXPECT_EQ(northbound.queue95, 3.25);
  EXPECT_EQ(northbound.levelOfService, LevelOfService::kB);
  EXPECT_EQ(northbound.traffic, 450.0);
  EXPECT_FALSE(northbound.overCapacity);
  EXPECT_FALSE(northbound.noCapacity);
  EXPECT_STREQ(ApproachStateText(northbound.state), "");
  EXPECT_TRUE(result.ExcludedApproaches().empty());
  EXPECT_EQ(result.ExcludedTraffic(), 0.0);
  EXPECT_FALSE(result.NoApproachEvaluated());
}

// The level of service at each bound of the delay and just above it; over
// capacity from v/c 1 on; no capacity at a capacity of 0 or below.
TEST(ResultsLayer, MarksFollowTheBoundsOfTheRules) {
  const struct {
    double capacity, entryFlow, delay;
    char level;
    bool overCapacity, noCapacity;
  } cases[] = {
      {1000, 100, 0.0, 'A', false, false},
      {1000, 100, 10.0, 'A', false, false},
      {1000, 100, std::nextafter(10.0, 11.0), 'B', false, false},
      {1000, 100, 15.0, 'B', false, false},
      {1000, 100, 25.0, 'C', false, false},
      {1000, 100, 35.0, 'D', false, false},
      {1000, 100, 50.0, 'E', false, false},
      {1000, 100, std::nextafter(50.0, 51.0), 'F', false, false},
      {1000, 100, kInfinity, 'F', false, false},
      // The marks go by v/c and capacity, the level by delay alone.
      {1000, std::nextafter(1000.0, 0.0), 20.0, 'C', false, false},
      {1000, 1000, 20.0, 'C', true, false},
      {1e-300, 100, kInfinity, 'F', true, false},
      {0.0, 100, kInfinity, 'F', true, true},
      {-0.0, 100, kInfinity, 'F', true, true},
      {-5.0, 100, kInfinity, 'F', true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "c " << c.capacity << ", V " << c.entryFlow << ", d " << c.delay);
    IntersectionInput intersection = OneScenario();
    intersection.approaches[0].lanes[GYROCAP_LANE_THRU_OFFSET] = 1;
    intersection.scenarios[0].volumes[0][1] = c.entryFlow;
    const ApproachResult approach =
        ReadBack(intersection, {{0, {0, c.capacity, c.entryFlow, c.delay, 1}}}).approaches[0];
    EXPECT_EQ(approach.levelOfService, LevelOfServiceOf(c.level));
    EXPECT_EQ(approach.overCapacity, c.overCapacity);
    EXPECT_EQ(approach.noCapacity, c.noCapacity);
    if (c.noCapacity) {
      EXPECT_EQ(approach.saturation, kInfinity);
    }
  }
}

// ---- Approaches not evaluated ----------------------------------------------------

// Each reason the rules give, with nothing but the circulating flow read,
// and a leg without lanes or traffic told from one that only has no traffic.
TEST(ResultsLayer, ApproachesNotEvaluatedSayWhyAndCarryNoFigures) {
  const struct {
    const char* label;
    std::array<std::uint8_t, kLaneTypeCount> lanes;
    double through;
    ApproachState state;
    const char* reason;
    bool absent;
  } cases[] = {
      {"absent leg", {0, 0, 0, 0, 0, 0}, 0, ApproachState::kNoTraffic, "no traffic", true},
      {"lanes without traffic",
       {0, 0, 1, 0, 0, 0},
       0,
       ApproachState::kNoTraffic,
       "no traffic",
       false},
      {"traffic without lanes",
       {0, 0, 0, 0, 0, 0},
       200,
       ApproachState::kNoEntryLane,
       "no entry lanes",
       false},
      {"three lanes",
       {0, 0, 3, 0, 0, 0},
       200,
       ApproachState::kTooManyLanes,
       "more than 2 lanes",
       false},
      {"three lanes by turn lanes",
       {1, 1, 0, 0, 1, 0},
       200,
       ApproachState::kTooManyLanes,
       "more than 2 lanes",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    IntersectionInput intersection = OneScenario();
    intersection.approaches[2].lanes = c.lanes;
    intersection.scenarios[0].volumes[2][1] = c.through;
    // The library writes a circulating flow for every approach.
    const ScenarioResult result = ReadBack(intersection, {{2, {300, 900, c.through, 4, 1}}});
    const ApproachResult& southbound = result.approaches[2];
    EXPECT_EQ(southbound.state, c.state);
    EXPECT_FALSE(southbound.evaluated());
    EXPECT_STREQ(ApproachStateText(southbound.state), c.reason);
    EXPECT_EQ(southbound.absent, c.absent);
    EXPECT_EQ(southbound.circulatingFlow, 300.0);
    EXPECT_EQ(southbound.traffic, c.through);
    for (const auto& figure :
         {southbound.capacityBase, southbound.capacity, southbound.entryFlow, southbound.saturation,
          southbound.controlDelay, southbound.queue95}) {
      EXPECT_FALSE(figure.has_value());
    }
    EXPECT_EQ(southbound.levelOfService, LevelOfService::kNone);
    EXPECT_FALSE(southbound.overCapacity);
    EXPECT_FALSE(southbound.noCapacity);
    // Only an approach with traffic is left out of the results.
    const bool excluded = c.state != ApproachState::kNoTraffic;
    EXPECT_EQ(result.ExcludedApproaches(), excluded ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(result.ExcludedTraffic(), excluded ? c.through : 0.0);
    EXPECT_TRUE(result.NoApproachEvaluated());
    EXPECT_FALSE(result.intersectionDelay);
    EXPECT_EQ(result.levelOfService, LevelOfService::kNone);
  }
}

// An approach the method cannot evaluate leaves its traffic out of the
// circulating flow in front of the entries it would pass; those entries'
// results are optimistic. Which entries follows the traffic side.
TEST(ResultsLayer, TrafficLeftOutIsMissingFromTheEntriesItWouldPass) {
  const struct {
    bool leftHand;
    std::array<double, kApproaches> missing;  // northbound, eastbound, southbound, westbound
    std::vector<int> optimistic;
  } cases[] = {
      // Right-hand: westbound's left turns pass eastbound's and southbound's
      // entries, its through traffic southbound's, its right turns none.
      {false, {0, 150, 400, 0}, {1, 2}},
      // Left-hand, the mirror image: its right turns pass eastbound's and
      // northbound's entries, its through traffic northbound's.
      {true, {300, 50, 0, 0}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftHand ? "left-hand" : "right-hand");
    IntersectionInput intersection = OneScenario("PM peak");
    intersection.leftHandTraffic = c.leftHand;
    for (int a = 0; a < 3; ++a) intersection.approaches[a].lanes[GYROCAP_LANE_THRU_OFFSET] = 1;
    intersection.approaches[3].lanes = {1, 1, 0, 0, 1, 0};
    intersection.scenarios[0].volumes = {
        {{100, 250, 50}, {60, 300, 80}, {70, 240, 60}, {150, 250, 50}}};
    const ScenarioResult result = ReadBack(
        intersection,
        {{0, {400, 900, 400, 8, 2}}, {1, {300, 900, 440, 8, 2}}, {2, {200, 900, 370, 8, 2}}});
    EXPECT_EQ(result.ExcludedApproaches(), std::vector<int>{3});
    EXPECT_EQ(result.ExcludedTraffic(), 450.0);
    for (int a = 0; a < kApproaches; ++a) {
      EXPECT_EQ(result.approaches[a].missingCirculatingFlow, c.missing[a]) << kApproachNames[a];
    }
    EXPECT_EQ(result.OptimisticApproaches(), c.optimistic);
  }
}

// ---- The library's warnings ------------------------------------------------------

// The library warns of the analysis period, then of each approach's lane
// coding, then of each approach with too many lanes; the lines are given
// those causes in that order, and none when their number is not the one
// expected.
TEST(ResultsLayer, WarningsAreGivenTheInputThatCausedThem) {
  IntersectionInput intersection = OneScenario();
  intersection.periodHours = 0.5;
  intersection.approaches[0].lanes = {0, 1, 0, 1, 0, 0};  // turn lanes used
  intersection.approaches[1].lanes = {1, 0, 1, 0, 1, 0};  // turn lanes ignored
  intersection.approaches[2].lanes = {0, 0, 1, 0, 0, 0};  // as given
  intersection.approaches[3].lanes = {0, 0, 3, 0, 0, 0};  // too many, with traffic
  for (auto& volumes : intersection.scenarios[0].volumes) volumes = {0, 100, 0};
  const std::vector<std::string> lines = {"period", "north coding", "east coding", "west lanes"};
  const std::vector<std::pair<int, Written>> written = {
      {0, {0, 900, 100, 5, 1}}, {1, {0, 900, 100, 5, 1}}, {2, {0, 900, 100, 5, 1}}};

  const ScenarioResult result = ReadBack(intersection, written, lines);
  EXPECT_EQ(result.warnings, 4u);
  ASSERT_EQ(result.warningLines.size(), 4u);
  const struct {
    int approach;
    WarningCause cause;
  } expected[] = {{-1, WarningCause::kAnalysisPeriod},
                  {0, WarningCause::kLaneCoding},
                  {1, WarningCause::kLaneCoding},
                  {3, WarningCause::kEntryLanes}};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    EXPECT_EQ(result.warningLines[k].text, lines[k]);
    EXPECT_EQ(result.warningLines[k].approach, expected[k].approach);
    EXPECT_EQ(result.warningLines[k].cause, expected[k].cause);
  }

  // One line fewer or more than expected: every line kept, no cause guessed.
  for (const std::vector<std::string>& other :
       {std::vector<std::string>(lines.begin(), lines.end() - 1),
        std::vector<std::string>{"a", "b", "c", "d", "e"}}) {
    const ScenarioResult unmatched = ReadBack(intersection, written, other);
    ASSERT_EQ(unmatched.warningLines.size(), other.size());
    for (std::size_t k = 0; k < other.size(); ++k) {
      EXPECT_EQ(unmatched.warningLines[k].text, other[k]);
      EXPECT_EQ(unmatched.warningLines[k].approach, -1);
      EXPECT_EQ(unmatched.warningLines[k].cause, WarningCause::kUnknown);
    }
  }

  // A standard period and lanes as given: nothing to attribute.
  IntersectionInput plain = OneScenario();
  plain.approaches[0].lanes[GYROCAP_LANE_THRU_OFFSET] = 1;
  plain.scenarios[0].volumes[0] = {0, 100, 0};
  for (const double period : {0.25, 1.0}) {
    plain.periodHours = period;
    EXPECT_TRUE(ReadBack(plain, {{0, {0, 900, 100, 5, 1}}}).warningLines.empty()) << period;
  }
}

}  // namespace
}  // namespace gyrocap::tool
