// ObjectEvaluate through the built library, what only a POSIX host sees: the
// cursor of the library's own stand-in. What both builds must show is in
// tests/both_builds/.
#include <gtest/gtest.h>

#include "gyrocap_library.h"
#include "hostile_input.h"

namespace gyrocap::testing {
namespace {

GyrocapLibrary& Library() { return GyrocapLibrary::Get(); }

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

// ---- Hostile input: numbers and lane counts -----------------------------------

namespace gyrocap::testing::hostile {
namespace {

// ---- Numbers: NaN, infinities, negative and huge values --------------------

// Approach 0 (northbound, mix off) feeds the circulating flow of approach 3
// with its left and through movements and of approach 2 with its left turns;
// approach 1 (eastbound, mix on) feeds those of approaches 0 and 3.
struct NumberCase {
  const char* label;
  void (*spoil)(Records&);
  Outcome outcome;
  int warnings;  // the time-period warning
};

void NorthboundThrough(Records& r, double volume) {
  r.SetDouble(layout::movementVolume, 1, volume, kScenario);
}
void EastboundSingleUnitShare(Records& r, double share) { r.SetVehicleMix(1, true, share, 0.02); }
void EastboundTrailerShare(Records& r, double share) { r.SetVehicleMix(1, true, 0.04, share); }
void NorthboundPedestrians(Records& r, double pedestrians) {
  r.SetDouble(layout::pedestrianVolume, 0, pedestrians);
}

// Approach 0 and the approach its through flow loads, 3, get NaN.
constexpr Outcome kNorthboundNaN{{N, F, F, N}, {N, F, F, N}, N, 'F'};
// A NaN movement flow of approach 1 reaches approaches 0 and 3.
constexpr Outcome kEastboundNaN{{N, N, F, N}, {N, N, F, N}, N, 'F'};
// Every delay and queue of the run.
constexpr Outcome kAllNaN{{N, N, N, N}, {N, N, N, N}, N, 'F'};

const NumberCase kNumberCases[] = {
    // A NaN flow: NaN delay for the approach and for the one it loads.
    {"volume_nan", [](Records& r) { NorthboundThrough(r, kNaN); }, kNorthboundNaN, 0},
    // An infinite flow: an infinite delay and queue; approach 3's capacity
    // falls to minus infinity, which serves nothing: +infinity too. The
    // average is infinity over infinity, NaN.
    {"volume_plus_infinity",
     [](Records& r) { NorthboundThrough(r, kInfinity); },
     {{I, F, F, I}, {I, F, F, I}, N, 'F'},
     0},
    // Minus infinity: (x - 1)^2 + L x is infinity minus infinity, NaN; for
    // approach 3 the capacity is +infinity, delay 0 and queue 0 × infinity.
    {"volume_minus_infinity",
     [](Records& r) { NorthboundThrough(r, -kInfinity); },
     {{N, F, F, F}, {N, F, F, N}, N, 'F'},
     0},
    // Negative volumes go through the arithmetic as they are.
    {"volumes_negative", [](Records& r) { r.SetVolumes(0, -100, -200, -50, kScenario); },
     kAllFinite, 0},
    // A huge flow: its square overflows, the delay is +infinity; approach 3's
    // capacity goes negative, +infinity; the flows still add up finitely.
    {"volume_huge",
     [](Records& r) { NorthboundThrough(r, kHuge); },
     {{I, F, F, I}, {I, F, F, I}, I, 'F'},
     0},
    // A share that is NaN, infinite or huge makes the movement flows NaN
    // ((trailer + single) + car is infinity minus infinity).
    {"share_nan", [](Records& r) { EastboundSingleUnitShare(r, kNaN); }, kEastboundNaN, 0},
    {"share_plus_infinity", [](Records& r) { EastboundSingleUnitShare(r, kInfinity); },
     kEastboundNaN, 0},
    {"share_minus_infinity", [](Records& r) { EastboundTrailerShare(r, -kInfinity); },
     kEastboundNaN, 0},
    {"share_huge", [](Records& r) { EastboundTrailerShare(r, kHuge); }, kEastboundNaN, 0},
    {"share_negative", [](Records& r) { EastboundSingleUnitShare(r, -0.5); }, kAllFinite, 0},
    // Pedestrians: NaN passes no test and makes the factor NaN; +infinity and
    // huge volumes drive the one-lane factor, and so the capacity, below 0:
    // +infinity; negative and -infinity are at most 75: no impedance.
    {"pedestrians_nan",
     [](Records& r) { NorthboundPedestrians(r, kNaN); },
     {{N, F, F, F}, {N, F, F, F}, N, 'F'},
     0},
    {"pedestrians_plus_infinity",
     [](Records& r) { NorthboundPedestrians(r, kInfinity); },
     {{I, F, F, F}, {I, F, F, F}, I, 'F'},
     0},
    {"pedestrians_minus_infinity", [](Records& r) { NorthboundPedestrians(r, -kInfinity); },
     kAllFinite, 0},
    {"pedestrians_negative", [](Records& r) { NorthboundPedestrians(r, -200); }, kAllFinite, 0},
    {"pedestrians_huge",
     [](Records& r) { NorthboundPedestrians(r, 1e300); },
     {{I, F, F, F}, {I, F, F, F}, I, 'F'},
     0},
    // Periods: all warned about. NaN makes everything NaN; an infinite
    // period multiplies a bracket of 0 (the root of (x - 1)^2 is 1 - x), and 0
    // divides under the root: NaN, level "F". A negative or a huge period
    // gives finite values.
    {"period_nan", [](Records& r) { Period(r, kNaN); }, kAllNaN, 1},
    {"period_plus_infinity", [](Records& r) { Period(r, kInfinity); }, kAllNaN, 1},
    {"period_minus_infinity", [](Records& r) { Period(r, -kInfinity); }, kAllNaN, 1},
    {"period_zero", [](Records& r) { Period(r, 0.0); }, kAllNaN, 1},
    {"period_negative", [](Records& r) { Period(r, -1.0); }, kAllFinite, 1},
    {"period_huge", [](Records& r) { Period(r, 1e300); }, kAllFinite, 1},
};

class HostileNumbers : public HostileInputTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(HostileNumbers, GoThroughTheArithmeticUnclampedAndUntrapped) {
  const NumberCase& c = GetParam();
  c.spoil(records);
  Evaluate(&window);
  ExpectOutcome(records, c.outcome);
  EXPECT_EQ(tally, c.warnings);
  EXPECT_EQ(window.lines.size(), static_cast<std::size_t>(c.warnings));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileNumbers, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A few of the values behind the kinds: nothing is clamped on the way.
TEST_F(HostileInputTest, NegativeInputsAreUsedAsTheyAre) {
  records.SetVolumes(0, -100, -200, -50, kScenario);
  EastboundSingleUnitShare(records, -0.5);
  NorthboundPedestrians(records, -kInfinity);
  Evaluate();
  EXPECT_EQ(records.Double(layout::entryFlow, 0, kScenario), -350.0);
  EXPECT_EQ(records.Double(layout::movementSingleUnitPce, 3, kScenario),
            -75.0);  // 100 × -0.5 × 1.5
  EXPECT_EQ(records.Double(layout::entryCapacity, 0, kScenario),
            records.Double(layout::entryCapacityBase, 0, kScenario));
  // Approach 3's circulating flow: the eastbound left turns, less 300 northbound.
  EXPECT_EQ(records.Double(layout::circulatingFlow, 3, kScenario),
            records.Double(layout::movementPce, 3, kScenario) + -200.0 + -100.0);
}

// A capacity of zero or below serves nothing: +infinity delay and queue, and
// the approach still counts in the average.
TEST_F(HostileInputTest, AnEntryWithoutCapacityHasAnInfiniteDelayThatCountsInTheAverage) {
  records.SetVolumes(0, 3000, 0, 0, kScenario);  // approach 2's circulating flow: 3000
  records.SetVolumes(3, 0, 0, 0, kScenario);     // so only approach 2 is served by nobody
  Evaluate();
  EXPECT_LT(records.Double(layout::entryCapacity, 2, kScenario), 0.0);
  ExpectOutcome(records, {{F, F, I, U}, {F, F, I, U}, I, 'F'});
}

// ---- Lane counts of 255 ------------------------------------------------------

struct LaneCase {
  const char* label;
  std::array<uint8_t, 6> lanes;  // left, leftthru, thru, ritethru, rite, leftthrurite
  const char* laneWarning;       // the CountEntryLanes warning per approach, if any
};

const LaneCase kLaneCases[] = {
    {"left", {255, 0, 0, 0, 0, 0}, kTurnLanesWarning},
    {"leftthru", {0, 255, 0, 0, 0, 0}, kTurnLanesWarning},
    {"thru", {0, 0, 255, 0, 0, 0}, nullptr},
    {"ritethru", {0, 0, 0, 255, 0, 0}, kTurnLanesWarning},
    {"rite", {0, 0, 0, 0, 255, 0}, kTurnLanesWarning},
    {"leftthrurite", {0, 0, 0, 0, 0, 255}, kTurnLanesWarning},
    {"every_slot",
     {255, 255, 255, 255, 255, 255},
     "Intersection #31: Ignorning turn lanes using exclusive through lanes only."},
};

class LanesAt255 : public HostileInputTest, public ::testing::WithParamInterface<LaneCase> {};

// 255 entry lanes on every approach: each is warned about and undefined, none
// loads the circle, the intersection has no delay and level "F".
TEST_P(LanesAt255, MakeEveryApproachUndefinedWithItsWarnings) {
  const LaneCase& c = GetParam();
  for (int approach = 0; approach < 4; ++approach) {
    const auto& l = c.lanes;
    records.SetLanes(approach, {l[0], l[1], l[2], l[3], l[4], l[5]});
  }
  Evaluate(&window);
  ExpectOutcome(records, {{U, U, U, U}, {U, U, U, U}, U, 'F'});
  std::string log;
  int warnings = 0;
  for (int approach = 0; c.laneWarning != nullptr && approach < 4; ++approach, ++warnings) {
    log += std::string("Warning: ") + c.laneWarning + "\r\n";
  }
  for (const char* name : {"northbound", "eastbound", "southbound", "westbound"}) {
    log += std::string("Warning: Intersection #31 [") + name +
           "]: More than 2 lanes.  Calculation failed.\r\n";
    ++warnings;
  }
  EXPECT_EQ(ReadFile(logPath), log);
  EXPECT_EQ(tally, warnings);
  for (uint32_t j = 0; j < 4; ++j) {
    EXPECT_EQ(records.Double(layout::circulatingFlow, j, kScenario), 0.0);
    for (const layout::Field* field :
         {&layout::entryCapacityBase, &layout::entryCapacity, &layout::entryFlow}) {
      EXPECT_EQ(KindOf(records.Double(*field, j, kScenario)), Kind::Undefined) << field->name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, LanesAt255, ::testing::ValuesIn(kLaneCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace gyrocap::testing::hostile
