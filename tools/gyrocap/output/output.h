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

// "FHWA roundabout method: Intersection #1 Name, scenario "AM": analysis period
// 0.25 h, right-hand traffic".
std::string ScenarioHeading(const IntersectionInput& intersection, const ScenarioResult& result);
// The same without the method's name, for a heading that names both methods.
std::string ScenarioDescription(const IntersectionInput& intersection,
                                const ScenarioResult& result);
// "The FHWA method leaves out: U-turns, bypass lanes"; empty when it leaves out nothing.
std::string LeftOutLine(const IntersectionInput& intersection, Method method);
// The same as a JSON array of the inputs' words.
nlohmann::ordered_json LeftOutJson(const IntersectionInput& intersection, Method method);
// The keys every JSON document opens with: the intersection's name (when it
// has one), number, analysis period and traffic side.
nlohmann::ordered_json IntersectionJson(const IntersectionInput& intersection);

// "Intersection #3 Main St", in the chosen language; the start of every heading.
std::string IntersectionHeading(const IntersectionInput& intersection);
// "right-hand traffic" or "left-hand traffic".
std::string TrafficSideText(const IntersectionInput& intersection);
// "2 warnings of the library, shown on standard error", or that they are
// unknown; empty when the library wrote none.
std::string WarningsLine(const ScenarioResult& result);
// The library's count for JSON; null when it is unknown.
nlohmann::ordered_json WarningsJson(const ScenarioResult& result);

// By the method that produced the results: the FHWA table an approach a
// row, the HCM one a lane a row; the text says once what the method left out.
void WriteTable(std::ostream& out, const IntersectionInput& intersection,
                const std::vector<ScenarioResult>& results);
void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results);
// The document WriteJson writes.
nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results);

}  // namespace gyrocap::tool
