// The evaluated scenario as a picture of the four-leg roundabout, north up:
// each entry with its flows, v/c and the level of service of its delay, the
// intersection's delay and level of service on the central island.
#pragma once

#include <string>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// A standalone SVG 1.1 document; with `idPrefix`, a picture for an HTML
// page beside others (SvgWriter).
std::string RoundaboutSvg(const IntersectionInput& intersection, const ScenarioResult& result,
                          const std::string& idPrefix = "");

}  // namespace gyrocap::tool
