// The capacity reserve of one scenario as a plot against the growth factor
// g: the intersection's delay over the level-of-service bands, each
// approach's v/c, and the limits the search found.
#pragma once

#include <string>

#include "input/input.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"

namespace gyrocap::tool {

// A standalone SVG 1.1 document; with `idPrefix`, a picture for an HTML
// page beside others (SvgWriter).
std::string ReservePlotSvg(const IntersectionInput& intersection, const GrowthSettings& settings,
                           const ScenarioReserveReport& report, const std::string& idPrefix = "");

}  // namespace gyrocap::tool
