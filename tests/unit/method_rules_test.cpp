// The published rules that explain a result, as a host or tool reads them:
// each function over the cases at and around its bounds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gyrocap/host_contract.h"
#include "gyrocap/method_rules.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

using Lanes = std::array<std::uint8_t, GYROCAP_LANE_TYPE_COUNT>;

// Lanes in LaneCounts order: left, left-through, through, right-through,
// right, left-through-right.
TEST(MethodRules, EntryLanesAndTheLaneCodingNote) {
  struct Case {
    const char* label;
    Lanes lanes;
    std::uint8_t entryLanes;
    GyrocapLaneCodingNote note;
  };
  const Case cases[] = {
      {"no lanes", {0, 0, 0, 0, 0, 0}, 0, GYROCAP_LANE_CODING_AS_GIVEN},
      {"through lanes only", {0, 0, 2, 0, 0, 0}, 2, GYROCAP_LANE_CODING_AS_GIVEN},
      {"through lanes beside turn lanes",
       {1, 0, 1, 0, 1, 0},
       1,
       GYROCAP_LANE_CODING_TURN_LANES_IGNORED},
      {"turn lanes only", {1, 1, 0, 0, 0, 0}, 2, GYROCAP_LANE_CODING_TURN_LANES_USED},
      {"every turn lane type", {1, 1, 0, 1, 1, 1}, 5, GYROCAP_LANE_CODING_TURN_LANES_USED},
      // The sum is eight bits: 200 + 56 wraps to 0, no entry and no note.
      {"turn lanes that wrap to 0", {200, 56, 0, 0, 0, 0}, 0, GYROCAP_LANE_CODING_AS_GIVEN},
      {"turn lanes that wrap to 1", {200, 57, 0, 0, 0, 0}, 1, GYROCAP_LANE_CODING_TURN_LANES_USED},
      // Beside through lanes the others count without wrapping.
      {"ignored lanes that would wrap",
       {200, 56, 1, 0, 0, 0},
       1,
       GYROCAP_LANE_CODING_TURN_LANES_IGNORED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(GyrocapEntryLaneCount(c.lanes.data()), c.entryLanes);
    EXPECT_EQ(GyrocapLaneCodingNoteOf(c.lanes.data()), c.note);
  }
  for (const auto& [lanes, covered] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 0}, {255, 0}}) {
    EXPECT_EQ(GyrocapEntryLanesCovered(static_cast<std::uint8_t>(lanes)), covered) << lanes;
  }
}

TEST(MethodRules, ConflictingSlotsAreTheOppositeTurnAndTheUpstreamEntryInBothTrafficSides) {
  // Slot = 3 x approach + movement (left 0, through 1, right 2).
  struct Case {
    int approach;
    int leftHand;
    std::array<std::uint32_t, GYROCAP_CONFLICTING_MOVEMENT_COUNT> slots;
  };
  const Case cases[] = {
      {0, 0, {6, 4, 3}},   {1, 0, {9, 7, 6}},  {2, 0, {0, 10, 9}}, {3, 0, {3, 1, 0}},
      {0, 1, {8, 10, 11}}, {1, 1, {11, 1, 2}}, {2, 1, {2, 4, 5}},  {3, 1, {5, 7, 8}},
  };
  for (const Case& c : cases) {
    std::array<std::uint32_t, GYROCAP_CONFLICTING_MOVEMENT_COUNT> slots{};
    GyrocapConflictingSlots(c.approach, c.leftHand, slots.data());
    EXPECT_EQ(slots, c.slots) << "approach " << c.approach << ", left-hand " << c.leftHand;
  }
}

TEST(MethodRules, OnlyExactlyAnHourOrAQuarterIsAStandardPeriod) {
  for (const double period : {1.0, 0.25}) EXPECT_TRUE(GyrocapStandardPeriod(period)) << period;
  for (const double period :
       {0.5, 2.0, 0.0, -0.25, 0.2500000001, std::nextafter(1.0, 2.0), kNotANumber, kInfinity}) {
    EXPECT_FALSE(GyrocapStandardPeriod(period)) << period;
  }
}

TEST(MethodRules, AnApproachIsEvaluatedWithTrafficAndOneOrTwoEntryLanes) {
  struct Case {
    const char* label;
    std::array<double, 3> flows;
    std::uint8_t entryLanes;
    GyrocapApproachState state;
    const char* text;
  };
  const Case cases[] = {
      {"evaluated", {0.0, 10.0, 0.0}, 1, GYROCAP_APPROACH_EVALUATED, ""},
      {"two lanes", {1.0, 0.0, 0.0}, 2, GYROCAP_APPROACH_EVALUATED, ""},
      {"a negative flow is traffic", {0.0, 0.0, -1.0}, 1, GYROCAP_APPROACH_EVALUATED, ""},
      {"a flow that is not a number is traffic",
       {kNotANumber, 0.0, 0.0},
       1,
       GYROCAP_APPROACH_EVALUATED,
       ""},
      // No traffic is tested first, whatever the lanes.
      {"no traffic", {0.0, -0.0, 0.0}, 3, GYROCAP_APPROACH_NO_TRAFFIC, "no traffic"},
      {"no entry lane", {5.0, 0.0, 0.0}, 0, GYROCAP_APPROACH_NO_ENTRY_LANE, "no entry lanes"},
      {"three lanes", {5.0, 0.0, 0.0}, 3, GYROCAP_APPROACH_TOO_MANY_LANES, "more than 2 lanes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const GyrocapApproachState state =
        GyrocapApproachStateOf(c.flows[0], c.flows[1], c.flows[2], c.entryLanes);
    EXPECT_EQ(state, c.state);
    EXPECT_STREQ(GyrocapApproachStateText(state), c.text);
  }
}

TEST(MethodRules, LevelOfServiceBoundsBelongToTheBetterLevel) {
  struct Case {
    double delay;
    char letter;
  };
  const Case cases[] = {
      {-5.0, 'A'},
      {0.0, 'A'},
      {10.0, 'A'},
      {std::nextafter(10.0, 11.0), 'B'},
      {15.0, 'B'},
      {25.0, 'C'},
      {35.0, 'D'},
      {50.0, 'E'},
      {std::nextafter(50.0, 51.0), 'F'},
      {kInfinity, 'F'},
      {kNotANumber, 'F'},
      {GYROCAP_UNDEFINED_RESULT, 'F'},
  };
  for (const Case& c : cases) EXPECT_EQ(GyrocapLevelOfService(c.delay), c.letter) << c.delay;
  for (const auto& [letter, bound] :
       {std::pair{'A', 10.0}, {'B', 15.0}, {'C', 25.0}, {'D', 35.0}, {'E', 50.0}}) {
    EXPECT_EQ(GyrocapLevelOfServiceMaxDelay(letter), bound) << letter;
    EXPECT_EQ(GyrocapLevelOfService(GyrocapLevelOfServiceMaxDelay(letter)), letter);
  }
  for (const char letter : {'F', 'a', 'G', '\0'}) {
    EXPECT_EQ(GyrocapLevelOfServiceMaxDelay(letter), kInfinity) << letter;
  }
}

TEST(MethodRules, DegreeOfSaturationAndOverCapacity) {
  struct Case {
    const char* label;
    double flow;
    double capacity;
    double saturation;
    bool unserved;
  };
  const Case cases[] = {
      {"plain", 450.0, 900.0, 0.5, false},
      {"no flow", 0.0, 900.0, 0.0, false},
      {"zero capacity", 10.0, 0.0, kInfinity, true},
      {"negative capacity", 0.0, -5.0, kInfinity, true},
      {"negative zero capacity", 1.0, -0.0, kInfinity, true},
      {"infinite capacity", 450.0, kInfinity, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(GyrocapEntryUnserved(c.capacity) != 0, c.unserved);
    EXPECT_EQ(GyrocapDegreeOfSaturation(c.flow, c.capacity), c.saturation);
  }
  // A capacity that is not a number is no verdict that the entry serves
  // nothing: its v/c is not a number either, and it is not over capacity.
  EXPECT_EQ(GyrocapEntryUnserved(kNotANumber), 0);
  EXPECT_TRUE(std::isnan(GyrocapDegreeOfSaturation(450.0, kNotANumber)));
  // An unserved entry is infinitely saturated whatever its flow says.
  EXPECT_EQ(GyrocapDegreeOfSaturation(kNotANumber, 0.0), kInfinity);
  for (const auto& [saturation, over] : {std::pair{std::nextafter(1.0, 0.0), 0},
                                         {1.0, 1},
                                         {1.5, 1},
                                         {kInfinity, 1},
                                         {kNotANumber, 0}}) {
    EXPECT_EQ(GyrocapOverCapacity(saturation), over) << saturation;
  }
}

}  // namespace
