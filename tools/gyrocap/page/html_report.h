// The evaluation as one self-contained HTML page that an engineer can hand
// over: the inputs, every scenario's results with its picture and warnings,
// with `reserve` the growth limits and their plot, and what the method leaves
// out; or, with `compare`, both methods side by side. Styles and pictures are inline, the fonts are
// the reader's own, and nothing is fetched or scripted; a print stylesheet starts each scenario on
// a new page.
#pragma once

#include <string>
#include <vector>

#include "input/input.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {

// The paper sizes the print stylesheet is written for; the layout fits both.
enum class Paper { A4, Letter };

// What the page says about the run besides the results.
struct HtmlReportRun {
  std::string inputFile;       // as the engineer named it
  std::string date;            // the run's date, YYYY-MM-DD
  std::string libraryVersion;  // of the library that computed the results
  Paper paper = Paper::A4;
};

// The page of an evaluation: `results` holds every scenario's results, by
// either method (their `method` says which).
std::string HtmlReport(const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& results, const HtmlReportRun& run);

// Both methods side by side: `fhwa` and `hcm7` hold the same scenarios in
// the same order.
std::string HtmlCompareReport(const IntersectionInput& intersection,
                              const std::vector<ScenarioResult>& fhwa,
                              const std::vector<ScenarioResult>& hcm7, const HtmlReportRun& run);

// The page of a capacity reserve search: each scenario's results as given,
// then its growth limits and their plot, by either method (the results'
// `method` says which; by the HCM method lane by lane).
std::string HtmlReserveReport(const IntersectionInput& intersection, const GrowthSettings& settings,
                              const std::vector<ScenarioReserveReport>& reports,
                              const HtmlReportRun& run);

// The run's date, YYYY-MM-DD in UTC: now, or the time SOURCE_DATE_EPOCH
// names, so that a page redrawn for the docs does not change every day.
std::string RunDate();

}  // namespace gyrocap::tool
