// How far the HCM figures lie from the FHWA ones, as every output of the
// comparison (table, JSON, page) gives them.
#pragma once

#include <optional>
#include <string>

namespace gyrocap::tool {

// HCM − FHWA, where both are finite numbers.
std::optional<double> Difference(const std::optional<double>& fhwa,
                                 const std::optional<double>& hcm7);

// (HCM − FHWA) / FHWA in per cent, where the FHWA figure is a number above 0.
std::optional<double> RelativeDifference(const std::optional<double>& fhwa,
                                         const std::optional<double>& hcm7);

// "+1.5", "-0.3", "+0.0": a difference shows its sign; the undefined mark
// where there is none.
std::string SignedText(const std::optional<double>& value, int decimals);

}  // namespace gyrocap::tool
