// The capacity reserve as a table for the engineer and as JSON for other
// programs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "input/input.h"
#include "messages/texts.h"
#include "reserve/reserve.h"
#include "results/results.h"

namespace gyrocap::tool {

struct ScenarioReserveReport {
  ScenarioResult now;  // the scenario as given, g = 1
  ScenarioReserve reserve;
};

// The growth factor as printed: three decimals.
std::string GrowthText(double growth);
// "v/c 0.85", "v/c 1.00".
std::string SaturationLimitName(std::size_t limit, Language language = Language::kChosen);
// "worse than D", "worse than E".
std::string LosLimitName(std::size_t limit, Language language = Language::kChosen);

// What the grid found not monotone, one sentence each; JSON takes them in English.
std::vector<std::string> ReserveNotes(const ScenarioReserveReport& report,
                                      Language language = Language::kChosen);

void WriteReserveTable(std::ostream& out, const IntersectionInput& intersection,
                       const GrowthSettings& settings,
                       const std::vector<ScenarioReserveReport>& reports);
void WriteReserveJson(std::ostream& out, const IntersectionInput& intersection,
                      const GrowthSettings& settings,
                      const std::vector<ScenarioReserveReport>& reports);

}  // namespace gyrocap::tool
