// The FHWA method's results as the host library writes them into the
// record, read back into the tool's results.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gyrocap/record_layout.h"
#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// How the FHWA method grades an approach: by the rules the library computes
// with (method_rules.h).
extern const ApproachGrading& kFhwaGrading;

// The scenario's results as the library wrote them. Whether an approach was
// evaluated, and its v/c, follow the library's own rules (method_rules.h).
// `logLines` are the lines the library wrote into the run log during the
// evaluation.
ScenarioResult ReadResults(const layout::RecordView& view, const IntersectionInput& intersection,
                           std::size_t scenario, unsigned warnings,
                           const std::vector<std::string>& logLines = {});

// Gives each log line of a library run the input that caused it. The library
// warns in a fixed order: the analysis period, then each approach's lane
// coding in approach order, then each approach with too many entry lanes and
// traffic; the lines are matched to that order. When their number is not the
// expected one (a cap, another library), the lines are kept without a cause.
std::vector<LibraryWarning> AttributeWarnings(const IntersectionInput& intersection,
                                              const ScenarioResult& result,
                                              const std::vector<std::string>& logLines);

}  // namespace gyrocap::tool
