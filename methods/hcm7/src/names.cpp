#include <array>
#include <utility>

#include "gyrocap/hcm7/roundabout.h"

namespace gyrocap::hcm7 {
namespace {

constexpr std::array<std::pair<LaneAssignment, const char*>, 5> kLaneAssignmentNames = {{
    {LaneAssignment::kLeftAndThroughRight, "L,TR"},
    {LaneAssignment::kLeftThroughAndRight, "LT,R"},
    {LaneAssignment::kLeftThroughAndThroughRight, "LT,TR"},
    {LaneAssignment::kLeftAndLeftThroughRight, "L,LTR"},
    {LaneAssignment::kLeftThroughRightAndRight, "LTR,R"},
}};

constexpr std::array<std::pair<Bypass, const char*>, 3> kBypassNames = {{
    {Bypass::kNone, "none"},
    {Bypass::kYielding, "yielding"},
    {Bypass::kNonYielding, "nonyielding"},
}};

constexpr std::array<std::pair<LaneKind, const char*>, 4> kLaneKindNames = {{
    {LaneKind::kEntry, "entry"},
    {LaneKind::kLeft, "left"},
    {LaneKind::kRight, "right"},
    {LaneKind::kBypass, "bypass"},
}};

constexpr std::array<std::pair<Movement, const char*>, 4> kMovementNames = {{
    {Movement::kUTurn, "u_turn"},
    {Movement::kLeft, "left"},
    {Movement::kThrough, "through"},
    {Movement::kRight, "right"},
}};

// An enumerator outside the table (a cast from a bad number) has no name.
template <typename Enum, std::size_t N>
const char* NameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
  for (const auto& [enumerator, name] : table) {
    if (enumerator == value) return name;
  }
  return "?";
}

template <typename Enum, std::size_t N>
std::optional<Enum> Parse(const std::array<std::pair<Enum, const char*>, N>& table,
                          std::string_view text) {
  for (const auto& [enumerator, name] : table) {
    if (text == name) return enumerator;
  }
  return std::nullopt;
}

}  // namespace

const char* LaneAssignmentName(LaneAssignment assignment) {
  return NameOf(kLaneAssignmentNames, assignment);
}
const char* BypassName(Bypass bypass) { return NameOf(kBypassNames, bypass); }
const char* LaneKindName(LaneKind lane) { return NameOf(kLaneKindNames, lane); }
const char* MovementName(Movement movement) { return NameOf(kMovementNames, movement); }

std::optional<LaneAssignment> ParseLaneAssignment(std::string_view text) {
  return Parse(kLaneAssignmentNames, text);
}
std::optional<Bypass> ParseBypass(std::string_view text) { return Parse(kBypassNames, text); }

}  // namespace gyrocap::hcm7
