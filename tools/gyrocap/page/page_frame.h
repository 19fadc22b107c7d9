// The frame of every page: the document's head with its style sheet and
// print rules, the title block, the contents, the inputs' tables, and at the
// end what the methods leave out and how the results were computed.
#pragma once

#include <string>
#include <vector>

#include "input/input.h"
#include "page/cells.h"
#include "page/html_report.h"
#include "results/results.h"

namespace gyrocap::tool::html {

// Which page: one method's (the FHWA one an approach a row, the HCM one lane
// by lane) or both side by side.
enum class PageKind { kFhwa, kHcm7, kCompare };

// From the document's start to the inputs' end.
void WriteHead(Page& page, const IntersectionInput& intersection,
               const std::vector<const ScenarioResult*>& results, const HtmlReportRun& run,
               const std::string& title, PageKind kind);
void WriteTail(Page& page, const IntersectionInput& intersection, const HtmlReportRun& run,
               PageKind kind);

}  // namespace gyrocap::tool::html
