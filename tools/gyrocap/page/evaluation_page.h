// The page of one method's evaluation, which the capacity reserve's page
// extends with a part of its own in each scenario.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "page/cells.h"
#include "page/html_report.h"

namespace gyrocap::tool::html {

// The evaluation's page titled `title`; `part`, when given, writes more into
// each scenario's section, after its results.
std::string EvaluationPage(const IntersectionInput& intersection,
                           const std::vector<const ScenarioResult*>& results,
                           const HtmlReportRun& run, const std::string& title,
                           const std::function<void(Page& page, std::size_t scenario)>& part);

}  // namespace gyrocap::tool::html
