// Entry capacity and pedestrian impedance over bare byte buffers.
#include "model/entry_capacity.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fake_message_log.h"
#include "model_test_support.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

struct Outcome {
  bool hasCapacity;
  double base;
  double capacity;
};

// One approach (eastbound unless told) with traffic, its circulating flow,
// pedestrians and lane count in place.
Outcome Capacity(std::uint8_t lanes, double Vc, double P, int j = 1) {
  Records records;
  SetPce(records, j, 10, 20, 30);
  records.SetDouble(layout::circulatingFlow, static_cast<std::uint32_t>(j), Vc);
  records.SetDouble(layout::pedestrianVolume, static_cast<std::uint32_t>(j), P);
  model::Evaluation evaluation = EvaluationOf(records);
  evaluation.entryLanes[static_cast<std::size_t>(j)] = lanes;
  const bool hasCapacity = model::ComputeEntryCapacity(evaluation, j);
  return {hasCapacity, records.Double(layout::entryCapacityBase, static_cast<std::uint32_t>(j)),
          records.Double(layout::entryCapacity, static_cast<std::uint32_t>(j))};
}

void ExpectCapacity(const CapacityCase& c) {
  SCOPED_TRACE(c.label);
  const Outcome outcome = Capacity(c.lanes, c.circulatingFlow, c.pedestrians);
  EXPECT_TRUE(outcome.hasCapacity);
  EXPECT_EQ(outcome.base, c.base);
  EXPECT_EQ(outcome.capacity, c.capacity);
}

TEST(ComputeEntryCapacity, WorkedCases) {
  for (const CapacityCase& c : kCapacityCases) ExpectCapacity(c);
  EXPECT_TRUE(TakeWarnings().empty());
}

TEST(ComputeEntryCapacity, ImpedanceBoundariesAndUnlimitedValues) {
  const CapacityCase cases[] = {
      {"P 75: unimpeded", 1, 400, 75, 984, 984},
      {"P just above 75: flat factor", 1, 400, 75.00000000000001, 984, 974.16},
      {"P 125: flat factor", 1, 400, 125, 984, 974.16},
      {"P 126: polynomial 0.8971693867", 1, 400, 126, 984, 882.81467648},
      {"Vc 900 beats any P", 1, 900, 3000, 714, 714},
      {"Vc 0, one lane: the pedestrian term vanishes", 1, 0, 1000, 1200, 967.2},
      {"two lanes, factor below 0", 2, 0, 3000, 2424, -416.9279999999998},
      {"one lane, base below 0", 1, 2500, 0, -150, -150},
      // Points where a rearranged polynomial (Horner's rule, another order of
      // terms, a division by 900 in place of the multiplier) gives other bits.
      {"one lane polynomial, bits", 1, 740.3, 563.2, 800.238, 618.6613607603266},
      {"one lane, Vc times the nearest 1/900", 1, 365.2, 202.6, 1002.792, 872.2244242837074},
      {"two lane polynomial, bits", 2, 799.9, 171.8, 1848.0720000000001, 1754.3046895576795},
  };
  for (const CapacityCase& c : cases) ExpectCapacity(c);
}

// The nine values that an undefined approach receives.
struct ResultSlot {
  const layout::Field* field;
  std::uint32_t index;
};

std::vector<ResultSlot> ResultSet(int j) {
  using namespace layout;
  const auto a = static_cast<std::uint32_t>(j);
  const auto first = static_cast<std::uint32_t>(3 * j);
  return {
      {&entryCapacityBase, a},       {&entryCapacity, a},           {&entryFlow, a},
      {&approachDelay, a},           {&movementDelaySlots, first},  {&movementQueueSlotsA, first},
      {&movementQueueSlotsB, first}, {&movementQueueSlotsC, first}, {&movementQueueSlotsD, first}};
}

struct UndefinedCase {
  const char* label;
  int approach;
  double left, through, right;
  std::uint8_t lanes;
  const char* warning;  // nullptr: none
};

TEST(ComputeEntryCapacity, UndefinedApproachesHoldTheSentinelInExactlyTheirNineValues) {
  const UndefinedCase cases[] = {
      {"no flow", 0, 0, 0, 0, 1, nullptr},
      {"no flow, negative zeros", 1, -0.0, 0.0, -0.0, 2, nullptr},
      {"no flow and three lanes: no warning", 2, 0, 0, 0, 3, nullptr},
      {"no entry lane", 3, 5, 0, 0, 0, nullptr},
      {"three lanes", 0, 0, 0, 5, 3,
       "Intersection #407 [northbound]: More than 2 lanes.  Calculation failed."},
      {"255 lanes", 1, 0, 5, 0, 255,
       "Intersection #407 [eastbound]: More than 2 lanes.  Calculation failed."},
      {"southbound", 2, 1, 1, 1, 4,
       "Intersection #407 [southbound]: More than 2 lanes.  Calculation failed."},
      {"westbound", 3, 1, 1, 1, 3,
       "Intersection #407 [westbound]: More than 2 lanes.  Calculation failed."},
  };
  for (const UndefinedCase& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    records.FillPattern();
    records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
    SetPce(records, c.approach, c.left, c.through, c.right);
    records.SetDouble(layout::circulatingFlow, static_cast<std::uint32_t>(c.approach), 100);
    const Records before = records;
    model::Evaluation evaluation = EvaluationOf(records);
    evaluation.entryLanes[static_cast<std::size_t>(c.approach)] = c.lanes;

    EXPECT_FALSE(model::ComputeEntryCapacity(evaluation, c.approach));

    Records expected = before;
    for (const ResultSlot& slot : ResultSet(c.approach)) {
      expected.SetDouble(*slot.field, slot.index, GYROCAP_UNDEFINED_RESULT);
    }
    EXPECT_TRUE(records.record == expected.record) << "bytes beyond the nine values changed";
    std::vector<LoggedWarning> warnings;
    if (c.warning != nullptr) warnings.push_back({"round_lanecount", c.warning});
    EXPECT_EQ(TakeWarnings(), warnings);
  }
}

TEST(ComputeEntryCapacity, OneMovementWithFlowIsEnough) {
  for (int movement = 0; movement < 3; ++movement) {
    SCOPED_TRACE(movement);
    Records records;
    std::array<double, 3> pce{};
    pce[static_cast<std::size_t>(movement)] = 0.5;  // a single bicycle
    SetPce(records, 0, pce[0], pce[1], pce[2]);
    model::Evaluation evaluation = EvaluationOf(records);
    evaluation.entryLanes[0] = 1;
    EXPECT_TRUE(model::ComputeEntryCapacity(evaluation, 0));
    EXPECT_EQ(records.Double(layout::entryCapacity, 0), 1200.0);
  }
}

TEST(ComputeEntryCapacity, SentinelHasTheHostsBitPattern) {
  const double sentinel = GYROCAP_UNDEFINED_RESULT;
  std::uint64_t bits;
  std::memcpy(&bits, &sentinel, sizeof bits);
  EXPECT_EQ(bits, 0x47EFFFFFE0000000u);
  EXPECT_EQ(bits, GYROCAP_UNDEFINED_RESULT_BITS);
}

}  // namespace
}  // namespace gyrocap::testing
