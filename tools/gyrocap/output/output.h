// The two forms of the evaluation's results: a table for the engineer and
// JSON for other programs.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// "Intersection #3 Main St", in the chosen language; the start of every heading.
std::string IntersectionHeading(const IntersectionInput& intersection);
// "right-hand traffic" or "left-hand traffic".
std::string TrafficSideText(const IntersectionInput& intersection);
// "2 warnings of the library, shown on standard error".
std::string WarningsLine(unsigned warnings);

void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results);
void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results);
// The document WriteJson writes.
nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results);

}  // namespace gyrocap::tool
