// The words that head every output of the tool, the same in the table, the
// pictures and the page: the intersection, the scenario, the traffic side,
// the library's warnings and what a method leaves out.
#pragma once

#include <string>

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

// "Intersection #3 Main St", in the chosen language; the start of every heading.
std::string IntersectionHeading(const IntersectionInput& intersection);
// "right-hand traffic" or "left-hand traffic".
std::string TrafficSideText(const IntersectionInput& intersection);
// "2 warnings of the library, shown on standard error", or that they are
// unknown; empty when the library wrote none.
std::string WarningsLine(const ScenarioResult& result);

}  // namespace gyrocap::tool
