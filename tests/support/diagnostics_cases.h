// The run-log and translation cases that the POSIX and Windows suites both
// run through their built library: the texts the library shows and the
// tables of inputs.
#pragma once

#include <limits>

namespace gyrocap::testing {

// The time-period warning of intersection 12, as shown and as built in.
inline constexpr char kPeriodWarning[] =
    "Intersection #12: Non-standard time period. Expected 1.00 or 0.25.  Calculation will still "
    "run.";
inline constexpr char kPeriodFormat[] =
    "Intersection #%u: Non-standard time period. Expected 1.00 or 0.25.  Calculation will still "
    "run.";

inline constexpr char kMissingFileText[] =
    "Your distribution has been corrupted.\nContact Pellworth Associates for missing file, "
    "DOCEMIT.DLL";

struct PeriodCase {
  const char* label;
  double periodHours;
  bool warned;
};

inline constexpr PeriodCase kPeriodCases[] = {
    {"hour", 1.0, false},
    {"quarter", 0.25, false},
    {"half", 0.5, true},
    {"two", 2.0, true},
    {"zero", 0.0, true},
    {"negative_quarter", -0.25, true},
    {"nearly_quarter", 0.2500000001, true},
    {"not_a_number", std::numeric_limits<double>::quiet_NaN(), true},
};

// Translations of the period warning that the library must refuse, keeping
// its built-in text: a null answer, or conversions other than the built-in
// text's single %u.
struct RefusedCase {
  const char* label;
  const char* translation;
};

inline constexpr RefusedCase kRefusedTranslations[] = {
    {"null_answer", "(null)"},
    {"signed_for_unsigned", "Kreuzung %d"},
    {"text_for_number", "Kreuzung %s"},
    {"extra_directive", "Kreuzung %u %s"},
    {"no_directive", "Kreuzung"},
    {"writes_through_argument", "Kreuzung %u%n"},
    {"other_width", "Kreuzung %9u"},
    {"other_length", "Kreuzung %lu"},
    {"argument_position", "Kreuzung %1$u"},
    {"trailing_percent", "Kreuzung %u %"},
};

}  // namespace gyrocap::testing
