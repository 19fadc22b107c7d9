#include "commands/evaluate_command.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "commands/scenario_runs.h"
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

// Every scenario through the host library, as a host calls it; with
// run.writeReport the report writer writes `reportFile` (one per scenario
// when there are several) and the files it did not write are added to
// `missingReports`. Empty after saying why the library could not be loaded.
std::optional<std::vector<ScenarioResult>> EvaluateByLibrary(
    const IntersectionInput& intersection, const RunSettings& run, const std::string& reportFile,
    std::vector<std::string>& missingReports) {
  HostRecords records(intersection, run);
  const std::unique_ptr<EvaluationLibrary> library = LoadLibraryBesideTool(kCommand);
  if (!library) return std::nullopt;

  std::vector<ScenarioResult> results;
  const std::size_t count = intersection.scenarios.size();
  for (std::size_t s = 0; s < count; ++s) {
    std::string scenarioReport;
    if (run.writeReport) {
      scenarioReport = ScenarioFileName(reportFile, s, count);
      std::remove(scenarioReport.c_str());
      SetEnvironmentValue(kReportVariable, scenarioReport.c_str());
    }
    std::uint8_t tally = 0;
    library->Evaluate(records.record(), records.options(), static_cast<std::int32_t>(s), &tally);
    results.push_back(
        ReadResults(records.View(static_cast<std::uint8_t>(s)), intersection, s, tally));
    if (run.writeReport && !FileExists(scenarioReport)) missingReports.push_back(scenarioReport);
  }
  return results;
}

}  // namespace

void AddMethodOption(CLI::App& app, Method& method) {
  app.add_option_function<std::string>(
         "--method",
         [&method](const std::string& name) {
           method = name == MethodName(Method::kHcm7) ? Method::kHcm7 : Method::kFhwa;
         },
         "the method: fhwa (the host library's, the default) or hcm7 (the HCM 7th edition, "
         "lane by lane; docs/method.md)")
      ->check(CLI::IsMember({MethodName(Method::kFhwa), MethodName(Method::kHcm7)}));
}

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
  AddMethodOption(app, settings.method);
}

int RunEvaluate(const EvaluateSettings& settings) {
  PrepareStandardOutput();
  IntersectionInput intersection;
  if (const int status = ReadCommandInput(kCommand, settings.inputFile, settings.leftHand,
                                          settings.logFile, intersection);
      status != kExitOk) {
    return status;
  }

  // The report writer is the host library's: it reports the FHWA evaluation.
  if (settings.method == Method::kHcm7 && !settings.reportFile.empty()) {
    return Fail(kExitBadInput,
                "--report: the report writer reports the FHWA evaluation only; expected "
                "--method fhwa");
  }

  std::vector<ScenarioResult> results;
  std::vector<std::string> missingReports;
  if (settings.method == Method::kHcm7) {
    results = EvaluateHcm7Scenarios(intersection);
  } else {
    TemporaryLog temporaryLog;
    RunSettings run;
    run.logPath = settings.logFile.empty() ? temporaryLog.path() : settings.logFile;
    run.warningLevel = static_cast<std::uint8_t>(settings.warningLevel);
    run.writeReport = !settings.reportFile.empty();
    auto evaluated = EvaluateByLibrary(intersection, run, settings.reportFile, missingReports);
    if (!evaluated) return kExitFailure;
    results = std::move(*evaluated);
  }
  const std::size_t count = intersection.scenarios.size();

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
  for (const std::string& file : missingReports) {
    Fail(kExitFailure, "the report writer wrote no report " + file);
  }
  return missingReports.empty() && picturesWritten ? kExitOk : kExitFailure;
}

}  // namespace gyrocap::tool
