// Entry lanes from the lane coding, with the warnings of a simplified coding,
// over bare byte buffers.
#include "model/entry_lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fake_message_log.h"
#include "model_test_support.h"
#include "worked_examples.h"

namespace gyrocap::testing {
namespace {

constexpr char kTurnLanes[] = "Intersection #407: No exclusive through lanes using turn lanes.";
constexpr char kExclusiveLanes[] =
    "Intersection #407: Ignorning turn lanes using exclusive through lanes only.";

struct LaneCodingCase {
  const char* label;
  std::array<std::uint8_t, 6> counts;  // left, leftthru, thru, ritethru, rite, leftthrurite
  std::uint8_t entryLanes;
  const char* warningKey;  // nullptr: no warning
};

TEST(CountEntryLanes, LaneCodingCases) {
  const LaneCodingCase cases[] = {
      {"one through lane", {0, 0, 1, 0, 0, 0}, 1, nullptr},
      {"through lanes win over a right lane", {0, 0, 2, 0, 1, 0}, 2, "round_exclusivelanes"},
      {"a single shared lane", {0, 0, 0, 0, 0, 1}, 1, "round_turnlanes"},
      {"two shared lanes", {0, 1, 0, 1, 0, 0}, 2, "round_turnlanes"},
      {"three turn lanes", {1, 1, 0, 0, 1, 0}, 3, "round_turnlanes"},
      {"three through lanes", {0, 0, 3, 0, 0, 0}, 3, nullptr},
      {"no lanes", {0, 0, 0, 0, 0, 0}, 0, nullptr},
      {"turn lanes wrap to 0", {200, 56, 0, 0, 0, 0}, 0, nullptr},
      {"turn lanes wrap to 1", {255, 2, 0, 0, 0, 0}, 1, "round_turnlanes"},
      // The ignored lanes are summed without wrapping: 256 of them still warn.
      {"ignored lanes that would wrap", {200, 56, 1, 0, 0, 0}, 1, "round_exclusivelanes"},
      {"every type at 255", {255, 255, 255, 255, 255, 255}, 255, "round_exclusivelanes"},
  };
  for (const LaneCodingCase& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    records.SetUInt16(layout::intersectionNumber, kWorkedIntersectionNumber);
    const auto& n = c.counts;
    records.SetLanes(2, {n[0], n[1], n[2], n[3], n[4], n[5]});
    const model::Evaluation evaluation = EvaluationOf(records);
    EXPECT_EQ(model::CountEntryLanes(evaluation.view, 2), c.entryLanes);

    std::vector<LoggedWarning> expected;
    if (c.warningKey != nullptr) {
      const std::string key = c.warningKey;
      expected.push_back({key, key == "round_turnlanes" ? kTurnLanes : kExclusiveLanes});
    }
    EXPECT_EQ(TakeWarnings(), expected);
  }
}

}  // namespace
}  // namespace gyrocap::testing
