// The frame of every page: the document's head with its style sheet and
// print rules, the title block, the contents, the inputs' tables, and at the
// end what the methods leave out and how the results were computed.
#pragma once

#include <string>
#include <vector>

#include "input/input.h"
#include "methods/method_table.h"
#include "page/cells.h"
#include "page/html_report.h"
#include "results/results.h"

namespace gyrocap::tool::html {

// The methods a page shows: one, or two side by side.
using PageMethods = std::vector<const MethodAdapter*>;

// From the document's start to the inputs' end.
void WriteHead(Page& page, const IntersectionInput& intersection,
               const std::vector<const ScenarioResult*>& results, const HtmlReportRun& run,
               const std::string& title, const PageMethods& methods);
void WriteTail(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
               const PageMethods& methods);

}  // namespace gyrocap::tool::html
