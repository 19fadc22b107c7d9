#include "commands/evaluate_command.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "host/host_records.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/input.h"
#include "output/output.h"
#include "pictures/roundabout_svg.h"
#include "pictures/svg_writer.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

// The report writer's output file, when the host names one.
constexpr char kReportVariable[] = "GYROCAP_REPORT";

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

constexpr char kCommand[] = "gyrocap";

int Fail(int status, const std::string& message) { return tool::Fail(kCommand, status, message); }

}  // namespace

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings) {
  app.add_option("FILE", settings.inputFile,
                 "the intersection, a JSON file (docs/input-format.md); - reads standard input")
      ->required();
  app.add_flag("--json", settings.json, "write the results as JSON instead of a table");
  app.add_option("--log", settings.logFile,
                 "append the run log (warnings and messages) to this file; at most 255 bytes");
  app.add_option("--warning-level", settings.warningLevel,
                 "warnings of levels up to N are logged and shown; 0 shows none")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
  app.add_option("--report", settings.reportFile,
                 "hand the records to the report writer, which writes an XML report to this file "
                 "(with several scenarios, one file per scenario: FILE-1.xml, FILE-2.xml, ...)");
  app.add_flag("--left-hand", settings.leftHand,
               "left-hand traffic, whatever the file's traffic_side says");
  app.add_option("--svg", settings.svgFile,
                 "draw the roundabout with each entry's results as an SVG picture in this file "
                 "(with several scenarios FILE-1.svg, FILE-2.svg, ...)");
  AddHtmlOptions(app, settings.htmlFile, settings.paper);
}

int RunEvaluate(const EvaluateSettings& settings) {
  PrepareStandardOutput();
  IntersectionInput intersection;
  if (const int status = ReadCommandInput(kCommand, settings.inputFile, settings.leftHand,
                                          settings.logFile, intersection);
      status != kExitOk) {
    return status;
  }

  TemporaryLog temporaryLog;
  RunSettings run;
  run.logPath = settings.logFile.empty() ? temporaryLog.path() : settings.logFile;
  run.warningLevel = static_cast<std::uint8_t>(settings.warningLevel);
  run.writeReport = !settings.reportFile.empty();
  HostRecords records(intersection, run);

  const std::unique_ptr<EvaluationLibrary> library = LoadLibraryBesideTool(kCommand);
  if (!library) return kExitFailure;

  std::vector<ScenarioResult> results;
  std::vector<std::string> missingReports;
  const std::size_t count = intersection.scenarios.size();
  for (std::size_t s = 0; s < count; ++s) {
    std::string reportFile;
    if (run.writeReport) {
      reportFile = ScenarioFileName(settings.reportFile, s, count);
      std::remove(reportFile.c_str());
      SetEnvironmentValue(kReportVariable, reportFile.c_str());
    }
    std::uint8_t tally = 0;
    const std::uintmax_t logStart = LogSize(run.logPath);
    library->Evaluate(records.record(), records.options(), static_cast<std::int32_t>(s), &tally);
    results.push_back(
        ReadResults(records.View(static_cast<std::uint8_t>(s)), intersection, s, tally));
    results.back().warningLines = LogLinesFrom(run.logPath, logStart);
    if (run.writeReport && !FileExists(reportFile)) missingReports.push_back(reportFile);
  }

  if (settings.json) {
    WriteJson(std::cout, intersection, results);
  } else {
    WriteTable(std::cout, intersection, results);
  }
  std::cout.flush();
  bool picturesWritten = true;
  for (std::size_t s = 0; s < count && !settings.svgFile.empty(); ++s) {
    const std::string file = ScenarioFileName(settings.svgFile, s, count);
    if (!WriteTextFile(file, RoundaboutSvg(intersection, results[s]))) {
      picturesWritten = Fail(kExitFailure, "--svg: cannot write " + file) == kExitOk;
    }
  }
  if (!settings.htmlFile.empty() &&
      !WriteTextFile(settings.htmlFile, HtmlReport(intersection, results,
                                                   PageRun(settings.inputFile, settings.paper)))) {
    picturesWritten = Fail(kExitFailure, "--html: cannot write " + settings.htmlFile) == kExitOk;
  }
  for (const std::string& file : missingReports) {
    Fail(kExitFailure, "the report writer wrote no report " + file);
  }
  return missingReports.empty() && picturesWritten ? kExitOk : kExitFailure;
}

}  // namespace gyrocap::tool
