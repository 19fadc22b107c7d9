// Delay, queue and level of service over bare byte buffers.
#include "model/delay.h"
#include "model/delay_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "model_test_support.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const layout::Field* const kQueueArrays[] = {
    &layout::movementQueueSlotsA, &layout::movementQueueSlotsB, &layout::movementQueueSlotsC,
    &layout::movementQueueSlotsD};

// Approach j with its capacity and flows in place, then its delay computed.
void Delay(Records& records, model::Evaluation& evaluation, int j, double c, double left,
           double through, double right) {
  SetPce(records, j, left, through, right);
  records.SetDouble(layout::entryCapacity, static_cast<std::uint32_t>(j), c);
  model::ComputeApproachDelay(evaluation, j);
}

std::string Los(Records& records) { return std::string(records.Text(layout::intersectionLos)); }

// Delay, queue and entry flow land in the approach's seven fields and nowhere else.
TEST(ComputeApproachDelay, WorkedCasesWriteSevenValues) {
  std::vector<DelayCase> cases(std::begin(kDelayCases), std::end(kDelayCases));
  // Here c × (1/3600) and c / 3600 differ in their last bit, and so do
  // (L × x) / (450 × T) and L × (x / (450 × T)).
  cases.push_back(
      {"grouping, bits", 657.2, 85, 300, 200, 0.25, 33.7234409710877, 10.970963961594641});
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.label);
    const int j = 2;
    const auto first = static_cast<std::uint32_t>(3 * j);
    Records records;
    records.FillPattern();
    records.SetDouble(layout::periodHours, 0, c.periodHours);
    SetPce(records, j, c.left, c.through, c.right);
    records.SetDouble(layout::entryCapacity, j, c.capacity);
    Records expected = records;
    model::Evaluation evaluation = EvaluationOf(records);
    model::ComputeApproachDelay(evaluation, j);

    const double V = c.left + c.through + c.right;
    expected.SetDouble(layout::entryFlow, j, V);
    expected.SetDouble(layout::approachDelay, j, c.delay);
    expected.SetDouble(layout::movementDelaySlots, first, c.delay);
    for (const layout::Field* queue : kQueueArrays) expected.SetDouble(*queue, first, c.queue);
    EXPECT_EQ(records.Double(layout::approachDelay, j), c.delay);
    EXPECT_EQ(records.Double(layout::movementQueueSlotsA, first), c.queue);
    EXPECT_TRUE(records.record == expected.record) << "other bytes changed";
    EXPECT_EQ(evaluation.flowSum, V);
    EXPECT_EQ(evaluation.flowDelaySum, c.delay * V);
  }
}

// V = (right + through) + left: with 1e16 on the right the two ones are lost.
TEST(ComputeApproachDelay, EntryFlowAddsRightThroughLeft) {
  Records records;
  model::Evaluation evaluation = EvaluationOf(records);
  Delay(records, evaluation, 0, 1000, 1, 1, 1e16);
  EXPECT_EQ(records.Double(layout::entryFlow, 0), 1e16);
}

TEST(ComputeIntersectionDelay, WorkedExampleAverageAndLevel) {
  Records records;
  records.SetDouble(layout::periodHours, 0, 0.25);
  model::Evaluation evaluation = EvaluationOf(records);
  Delay(records, evaluation, 0, 500, 100, 400, 100);
  Delay(records, evaluation, 1, 984, 50, 300, 150);
  EXPECT_EQ(evaluation.flowSum, 1100);
  EXPECT_NEAR(evaluation.flowDelaySum, 81145.4176139, 1e-7);
  model::ComputeIntersectionDelay(evaluation);
  EXPECT_EQ(records.Double(layout::intersectionDelay), kDelayExampleAverage);
  EXPECT_EQ(records.Double(layout::intersectionDelayCopy), kDelayExampleAverage);
  EXPECT_EQ(Los(records), "F");
}

TEST(ComputeIntersectionDelay, SingleApproachGivesItsOwnDelay) {
  Records records;
  records.SetDouble(layout::periodHours, 0, 1.0);
  model::Evaluation evaluation = EvaluationOf(records);
  Delay(records, evaluation, 3, 800, 100, 400, 100);
  model::ComputeIntersectionDelay(evaluation);
  EXPECT_EQ(records.Double(layout::intersectionDelay), records.Double(layout::approachDelay, 3));
  EXPECT_EQ(Los(records), "C");
}

TEST(ComputeIntersectionDelay, NoApproachWithCapacityIsUndefinedAndF) {
  Records records;
  records.FillPattern();
  const unsigned char afterLos = *(records.At(layout::intersectionLos) + 2);
  model::Evaluation evaluation = EvaluationOf(records);
  model::ComputeIntersectionDelay(evaluation);
  EXPECT_EQ(records.Double(layout::intersectionDelay), GYROCAP_UNDEFINED_RESULT);
  EXPECT_EQ(records.Double(layout::intersectionDelayCopy), GYROCAP_UNDEFINED_RESULT);
  EXPECT_EQ(Los(records), "F");
  EXPECT_EQ(*(records.At(layout::intersectionLos) + 2), afterLos);
}

// A capacity of zero or below cannot serve the approach: its delay and queue
// are infinite, it still enters the sums, and the intersection gets "F". The
// capacities keep their computed values; only the delay and queue are mended.
TEST(ComputeApproachDelay, NoCapacityMeansInfiniteDelayAndQueue) {
  struct Case {
    const char* label;
    double capacity;
  };
  const Case cases[] = {{"negative capacity", -150}, {"zero", 0.0}, {"negative zero", -0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    records.SetDouble(layout::periodHours, 0, 0.25);
    records.SetDouble(layout::entryCapacityBase, 1, c.capacity);
    model::Evaluation evaluation = EvaluationOf(records);
    Delay(records, evaluation, 0, 984, 50, 300, 150);  // 7.3755948 s on its own
    Delay(records, evaluation, 1, c.capacity, 100, 300, 100);
    EXPECT_EQ(records.Double(layout::entryCapacity, 1), c.capacity);
    EXPECT_EQ(records.Double(layout::entryCapacityBase, 1), c.capacity);
    EXPECT_EQ(records.Double(layout::entryFlow, 1), 500);
    EXPECT_EQ(records.Double(layout::approachDelay, 1), kInfinity);
    EXPECT_EQ(records.Double(layout::movementDelaySlots, 3), kInfinity);
    for (const layout::Field* queue : kQueueArrays) {
      EXPECT_EQ(records.Double(*queue, 3), kInfinity) << queue->name;
    }
    EXPECT_EQ(evaluation.flowSum, 1000);
    model::ComputeIntersectionDelay(evaluation);
    EXPECT_EQ(records.Double(layout::intersectionDelay), kInfinity);
    EXPECT_EQ(Los(records), "F");
  }
}

// Everything else is stored as computed: a capacity that is not a number, or
// an analysis period of 0, gives delays and queues that are not numbers, and
// such an average gets "F".
TEST(ComputeApproachDelay, OtherFailedComputationsStayNotANumber) {
  struct Case {
    const char* label;
    double capacity;
    double periodHours;
  };
  const Case cases[] = {{"capacity not a number", kNaN, 0.25}, {"period 0", 500, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    records.SetDouble(layout::periodHours, 0, c.periodHours);
    model::Evaluation evaluation = EvaluationOf(records);
    Delay(records, evaluation, 0, c.capacity, 100, 400, 100);
    EXPECT_TRUE(std::isnan(records.Double(layout::approachDelay, 0)));
    EXPECT_TRUE(std::isnan(records.Double(layout::movementQueueSlotsD, 0)));
    model::ComputeIntersectionDelay(evaluation);
    EXPECT_TRUE(std::isnan(records.Double(layout::intersectionDelay)));
    EXPECT_EQ(Los(records), "F");
  }
}

TEST(LevelOfService, Bounds) {
  struct Case {
    double delay;
    char letter;
  };
  const Case cases[] = {
      {-5, 'A'},
      {0, 'A'},
      {10, 'A'},
      {std::nextafter(10.0, kInfinity), 'B'},
      {15, 'B'},
      {std::nextafter(15.0, kInfinity), 'C'},
      {25, 'C'},
      {35, 'D'},
      {std::nextafter(35.0, kInfinity), 'E'},
      {50, 'E'},
      {std::nextafter(50.0, kInfinity), 'F'},
      {GYROCAP_UNDEFINED_RESULT, 'F'},
      {kInfinity, 'F'},
      {-kInfinity, 'A'},
      {kNaN, 'F'},  // a failed computation is not the best level of service
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    char los[2] = {'x', 'x'};
    model::LevelOfService(c.delay, los);
    EXPECT_EQ(los[0], c.letter);
    EXPECT_EQ(los[1], '\0');
  }
}

}  // namespace
}  // namespace gyrocap::testing
