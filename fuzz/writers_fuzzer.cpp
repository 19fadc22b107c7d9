// A stranger's intersection file through everything it reaches: the reader,
// both methods, the capacity reserve and the comparison, and every writer
// (tables, JSON, CSV, the HTML pages, the SVG pictures). The oracle is what
// the writers promise: terminal text and error messages without a character
// a terminal obeys, JSON that parses, CSV that reads back with no cell a
// spreadsheet would run, HTML that is balanced and runs no script, SVG that
// is well-formed XML.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/input.h"
#include "methods/method_table.h"
#include "output/csv.h"
#include "output/json.h"
#include "output/table.h"
#include "output_checks.h"
#include "page/html_report.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/roundabout_svg.h"
#include "reserve/reserve_report.h"
#include "text/text.h"

namespace {

using namespace gyrocap;
using fuzzing::CheckCsv;
using fuzzing::CheckJson;
using fuzzing::CheckMarkup;
using fuzzing::CheckTerminalText;
using fuzzing::Markup;

constexpr char kFileName[] = "fuzzed.json";
// Each scenario runs the reserve search twice; the first few show every
// writer's paths, and more would only slow each input down.
constexpr std::size_t kScenariosKept = 3;

tool::EvaluationLibrary& Library() {
  static std::string error;
  static const std::unique_ptr<tool::EvaluationLibrary> library =
      tool::EvaluationLibrary::Load("", error);
  return *library;
}

// A coarse grid: the search's paths with a fraction of its calls.
tool::GrowthSettings Growth() {
  tool::GrowthSettings growth;
  growth.gridStep = 0.25;
  growth.relativeTolerance = 0.01;
  return growth;
}

std::string Written(const std::function<void(std::ostream&)>& write) {
  std::ostringstream out;
  write(out);
  return out.str();
}

void CheckWriters(const tool::IntersectionInput& intersection) {
  tool::TemporaryLog log;
  tool::RunSettings run;
  run.logPath = log.path();
  tool::EvaluationContext context;
  context.library = &Library();
  context.given = run;
  const tool::MethodAdapter& fhwaMethod = tool::MethodOf(tool::Method::kFhwa);
  const tool::MethodAdapter& hcm7Method = tool::MethodOf(tool::Method::kHcm7);
  const std::vector<tool::ScenarioResult> fhwa = fhwaMethod.evaluate(context, intersection);
  const std::vector<tool::ScenarioResult> hcm7 = hcm7Method.evaluate(context, intersection);
  const tool::GrowthSettings growth = Growth();
  tool::EvaluationContext quiet = context;
  quiet.given = tool::EvaluationContext::QuietRun();
  std::vector<tool::ScenarioReserveReport> fhwaReserve;
  std::vector<tool::ScenarioReserveReport> hcm7Reserve;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    fhwaReserve.push_back(tool::FindScenarioReserve(fhwaMethod, quiet, intersection, s, growth));
    hcm7Reserve.push_back(tool::FindScenarioReserve(hcm7Method, quiet, intersection, s, growth));
  }

  for (const auto* results : {&fhwa, &hcm7}) {
    CheckTerminalText(Written([&](std::ostream& out) { WriteTable(out, intersection, *results); }),
                      "table");
    CheckJson(Written([&](std::ostream& out) { WriteJson(out, intersection, *results); }), "JSON");
  }
  CheckTerminalText(
      Written([&](std::ostream& out) { WriteCompareTable(out, intersection, fhwa, hcm7); }),
      "comparison table");
  CheckJson(Written([&](std::ostream& out) { WriteCompareJson(out, intersection, fhwa, hcm7); }),
            "comparison JSON");
  for (const auto* reports : {&fhwaReserve, &hcm7Reserve}) {
    CheckTerminalText(
        Written([&](std::ostream& out) { WriteReserveTable(out, intersection, growth, *reports); }),
        "reserve table");
    CheckJson(
        Written([&](std::ostream& out) { WriteReserveJson(out, intersection, growth, *reports); }),
        "reserve JSON");
  }

  const std::vector<tool::EvaluatedFile> files = {{kFileName, true, intersection, fhwa},
                                                  {kFileName, true, intersection, hcm7}};
  for (const tool::Method method : {tool::Method::kFhwa, tool::Method::kHcm7}) {
    CheckTerminalText(Written([&](std::ostream& out) { WriteSummary(out, files, method); }),
                      "summary");
  }
  CheckCsv(Written([&](std::ostream& out) { WriteCsv(out, files); }), "CSV");
  const std::vector<tool::ComparedFile> compared = {{kFileName, true, intersection, fhwa, hcm7}};
  CheckCsv(Written([&](std::ostream& out) { WriteCompareCsv(out, compared); }), "comparison CSV");

  const tool::HtmlReportRun page{kFileName, "2000-01-01", "fuzz", tool::Paper::A4};
  CheckMarkup(tool::HtmlReport(intersection, fhwa, page), Markup::kHtml, "HTML page");
  CheckMarkup(tool::HtmlReport(intersection, hcm7, page), Markup::kHtml, "HCM HTML page");
  CheckMarkup(tool::HtmlCompareReport(intersection, fhwa, hcm7, page), Markup::kHtml,
              "comparison HTML page");
  CheckMarkup(tool::HtmlReserveReport(intersection, growth, fhwaReserve, page), Markup::kHtml,
              "reserve HTML page");
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    CheckMarkup(tool::RoundaboutSvg(intersection, fhwa[s]), Markup::kXml, "roundabout SVG");
    CheckMarkup(tool::RoundaboutSvg(intersection, hcm7[s]), Markup::kXml, "HCM roundabout SVG");
    CheckMarkup(tool::ReservePlotSvg(intersection, growth, fhwaReserve[s]), Markup::kXml,
                "reserve SVG");
    CheckMarkup(tool::ReservePlotSvg(intersection, growth, hcm7Reserve[s]), Markup::kXml,
                "HCM reserve SVG");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  tool::IntersectionInput intersection;
  try {
    intersection = tool::ParseIntersection(text, kFileName);
  } catch (const tool::InputError& error) {
    CheckTerminalText(error.what(), "error message");
    return 0;
  }
  if (intersection.scenarios.size() > kScenariosKept) intersection.scenarios.resize(kScenariosKept);
  CheckWriters(intersection);
  return 0;
}
