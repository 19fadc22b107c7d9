// The texts of the capacity reserve that its table, JSON, plot and page share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "messages/texts.h"
#include "reserve/reserve_report.h"

namespace gyrocap::tool {

// The growth factor as printed: three decimals.
std::string GrowthText(double growth);
// "v/c 0.85", "v/c 1.00".
std::string SaturationLimitName(std::size_t limit, Language language = Language::kChosen);
// "worse than D", "worse than E".
std::string LosLimitName(std::size_t limit, Language language = Language::kChosen);

// What the grid found not monotone, one sentence each; JSON takes them in English.
std::vector<std::string> ReserveNotes(const ScenarioReserveReport& report,
                                      Language language = Language::kChosen);

}  // namespace gyrocap::tool
