// Hostile input through the built library, the common part: a plain
// intersection over the host's byte pattern in scenario 1 of two, what an
// evaluation makes of it (the kind of every delay and queue, the level of
// service), and a fixture whose every evaluation checks that nothing outside
// scenario 1's result fields changed. The cases sit with their subjects:
// numbers and lane counts in object_evaluate_test.cpp, log paths and status
// windows in run_log_test.cpp, language libraries in translation_test.cpp.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gyrocap_library.h"
#include "status_window.h"
#include "temp_folder.h"
#include "worked_checks.h"

namespace gyrocap::testing::hostile {

namespace fs = std::filesystem;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHuge = 1e308;

// Scenario 1 of a two-scenario record, addressed through a high index: the
// fixed part and scenario 0 must come out as the host left them.
constexpr int kScenario = 1;
constexpr int32_t kScenarioIndex = 257;
constexpr uint16_t kIntersection = 31;

constexpr char kPeriodWarning[] =
    "Intersection #31: Non-standard time period. Expected 1.00 or 0.25.  Calculation will still "
    "run.";
constexpr char kTurnLanesWarning[] =
    "Intersection #31: No exclusive through lanes using turn lanes.";

// A plain intersection over the host's byte pattern: one through lane per
// entry, light traffic, the mix on for eastbound and westbound, pedestrians
// below the impedance, an hour's period. Every approach has a finite delay,
// the intersection "A", and no warning is due.
inline void SetUpPlainIntersection(Records& records) {
  records.FillPattern();
  records.SetInt32(layout::recordVersion, layout::kRecordVersion);
  records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  records.SetInt32(layout::writeReport, 0);
  records.SetInt32(layout::leftHandTraffic, 0);
  records.SetText(layout::logPath, "");
  records.SetUInt8(layout::warningLevel, 1);
  records.SetUInt16(layout::intersectionNumber, kIntersection);
  records.SetDouble(layout::periodHours, 0, 1.0);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, 1, 0, 0, 0});
    records.SetVehicleMix(approach, approach % 2 == 1, 0.04, 0.02);
    records.SetVolumes(approach, 100, 200, 50, kScenario);
    records.SetBicycles(approach, 0, 0, 0);
    records.SetDouble(layout::pedestrianVolume, static_cast<uint32_t>(approach), 50);
  }
}

// Nothing outside scenario 1's result fields changed: the fixed part, the
// host's stretches and slots, scenario 0, the options.
inline void ExpectOnlyResultFieldsChanged(Records& after, const Records& before) {
  const std::vector<bool> writable = WritableBytes(after, kScenario);
  ASSERT_EQ(after.record.size(), before.record.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.record.size(); ++i) {
    if (after.record[i] != before.record[i] && !writable[i] && changed++ < 5) {
      ADD_FAILURE() << "record byte " << i << " changed";
    }
  }
  EXPECT_EQ(changed, 0u);
  EXPECT_EQ(after.options, before.options);
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What kind of value a result holds.
enum class Kind { Finite, NaN, PlusInfinity, MinusInfinity, Undefined };

inline Kind KindOf(double value) {
  if (SameBits(value, kUndefinedResult)) return Kind::Undefined;
  if (std::isnan(value)) return Kind::NaN;
  if (std::isinf(value)) return value > 0 ? Kind::PlusInfinity : Kind::MinusInfinity;
  return Kind::Finite;
}

inline const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Finite:
      return "finite";
    case Kind::NaN:
      return "NaN";
    case Kind::PlusInfinity:
      return "+infinity";
    case Kind::MinusInfinity:
      return "-infinity";
    case Kind::Undefined:
      return "UNDEFINED_RESULT";
  }
  return "?";
}

// One letter each, so that a table row reads as the four approaches.
constexpr Kind F = Kind::Finite;
constexpr Kind N = Kind::NaN;
constexpr Kind I = Kind::PlusInfinity;
constexpr Kind U = Kind::Undefined;

// What an evaluation gives: per approach the kind of its delay and of its
// queue, the kind of the intersection's delay, its level of service.
struct Outcome {
  std::array<Kind, 4> delay;
  std::array<Kind, 4> queue;
  Kind average;
  char los;
};

constexpr Outcome kAllFinite{{F, F, F, F}, {F, F, F, F}, F, 'A'};

// The outcome, and the model's own agreements: the delay slot repeats the
// approach's delay, the four queue slots hold one value, the copy repeats the
// average.
inline void ExpectOutcome(Records& records, const Outcome& want) {
  const auto value = [&](const layout::Field& field, uint32_t index) {
    return records.Double(field, index, kScenario);
  };
  for (uint32_t j = 0; j < 4; ++j) {
    SCOPED_TRACE("approach " + std::to_string(j));
    const double delay = value(layout::approachDelay, j);
    const double queue = value(layout::movementQueueSlotsA, 3 * j);
    EXPECT_EQ(KindOf(delay), want.delay[j]) << NameOf(KindOf(delay)) << " " << delay;
    EXPECT_EQ(KindOf(queue), want.queue[j]) << NameOf(KindOf(queue)) << " " << queue;
    EXPECT_TRUE(SameBits(value(layout::movementDelaySlots, 3 * j), delay));
    for (const layout::Field* field : {&layout::movementQueueSlotsB, &layout::movementQueueSlotsC,
                                       &layout::movementQueueSlotsD}) {
      EXPECT_TRUE(SameBits(value(*field, 3 * j), queue)) << field->name;
    }
  }
  const double average = value(layout::intersectionDelay, 0);
  EXPECT_EQ(KindOf(average), want.average) << NameOf(KindOf(average)) << " " << average;
  EXPECT_TRUE(SameBits(value(layout::intersectionDelayCopy, 0), average));
  EXPECT_EQ(records.Text(layout::intersectionLos, kScenario), std::string(1, want.los));
}

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    logPath = folder.File("run.log");
    SetUpPlainIntersection(records);
    records.SetText(layout::logPath, logPath);
  }

  // Evaluates scenario 1 and checks that only its result fields changed.
  void Evaluate(GyrocapWindow* statusWindow = nullptr, GyrocapLibrary* library = nullptr) {
    const Records before = records;
    GyrocapLibrary& target = library != nullptr ? *library : GyrocapLibrary::Get();
    ASSERT_EQ(target.Evaluate(records, kScenarioIndex, statusWindow, &tally), 0);
    ExpectOnlyResultFieldsChanged(records, before);
  }

  TempFolder folder;
  std::string logPath;
  Records records{2};
  std::vector<WindowEvent> events;
  StatusWindow window{events};
  uint8_t tally = 0;
};

inline void Period(Records& r, double hours) { r.SetDouble(layout::periodHours, 0, hours); }

}  // namespace gyrocap::testing::hostile
