// The HCM 7th-edition method as a sibling of the host library's evaluation:
// it reads the same intersection input and gives the same results model, so
// that every output, picture and the reserve search take either.
#pragma once

#include <cstddef>

#include "gyrocap/hcm7/roundabout.h"
#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// How the HCM method grades an approach from its figures.
extern const ApproachGrading& kHcm7Grading;

// Scenario `scenario` of the intersection as the HCM method's input, the
// defaults filled in where the file says nothing.
hcm7::RoundaboutInput Hcm7Input(const IntersectionInput& intersection, std::size_t scenario);

// The HCM method's results in the tool's terms. An approach is evaluated by
// the same rule as in the FHWA method (traffic and 1 or 2 entry lanes).
ScenarioResult Hcm7Results(const hcm7::RoundaboutResult& result,
                           const IntersectionInput& intersection, std::size_t scenario);

// Both steps.
ScenarioResult EvaluateHcm7(const IntersectionInput& intersection, std::size_t scenario);

}  // namespace gyrocap::tool
