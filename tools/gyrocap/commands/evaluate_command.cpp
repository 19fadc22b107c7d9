#include "commands/evaluate_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/output_files.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/input.h"
#include "messages/texts.h"
#include "output/batch_output.h"
#include "output/output.h"
#include "pictures/roundabout_svg.h"
#include "pictures/svg_writer.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

// The report writer's output file, when the host names one, and the names
// the record has no room for.
constexpr char kReportVariable[] = "GYROCAP_REPORT";
constexpr char kIntersectionNameVariable[] = "GYROCAP_REPORT_INTERSECTION";
constexpr char kScenarioNameVariable[] = "GYROCAP_REPORT_SCENARIO";

// UTF-8 text as ASCII for the environment, which Windows passes through its
// 8-bit code page: every byte outside printable ASCII, and "%", as %XX.
std::string PercentEncoded(const std::string& text) {
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || byte == '%') {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    } else {
      encoded += c;
    }
  }
  return encoded;
}

constexpr char kCommand[] = "gyrocap";

int Fail(int status, const std::string& message) { return tool::Fail(kCommand, status, message); }

// Every scenario through the host library, as a host calls it; with
// run.writeReport the report writer writes, for each scenario, a temporary
// file beside the one `reportFile` names, which is moved into place when
// the writer has finished it. A report not written is said and makes
// `reportsWritten` false. Empty after saying why the library could not be
// loaded or a report cannot be written.
std::optional<std::vector<ScenarioResult>> EvaluateByLibrary(
    const IntersectionInput& intersection, const RunSettings& run,
    const std::function<std::string(std::size_t scenario)>& reportFile, bool& reportsWritten) {
  const std::size_t count = intersection.scenarios.size();
  std::vector<std::unique_ptr<TemporaryTarget>> reports;
  for (std::size_t s = 0; s < count && run.writeReport; ++s) {
    reports.push_back(std::make_unique<TemporaryTarget>(reportFile(s), TemporaryFolder()));
    if (const std::string& problem = reports.back()->problem(); !problem.empty()) {
      Fail(kExitFailure, Say(Text::kErrorCannotWriteReport, {reportFile(s), problem}));
      return std::nullopt;
    }
  }
  HostRecords records(intersection, run);
  const std::unique_ptr<EvaluationLibrary> library = LoadLibraryBesideTool(kCommand);
  if (!library) return std::nullopt;

  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < count; ++s) {
    if (run.writeReport) {
      SetEnvironmentValue(kReportVariable, reports[s]->path().c_str());
      SetEnvironmentValue(kIntersectionNameVariable, PercentEncoded(intersection.name).c_str());
      SetEnvironmentValue(kScenarioNameVariable,
                          PercentEncoded(intersection.scenarios[s].name).c_str());
    }
    results.push_back(EvaluateScenario(*library, records, intersection, s, run));
    ShowLibraryWarnings(results.back());
  }
  // Moved into place only after every scenario, so that standard output
  // gets the report after the warnings.
  for (std::size_t s = 0; s < reports.size(); ++s) {
    std::string reason;
    if (!reports[s]->Written()) {
      reportsWritten = Fail(kExitFailure, Say(Text::kErrorNoReport, {reportFile(s)})) == kExitOk;
    } else if (!reports[s]->MoveIntoPlace(reason)) {
      reportsWritten = Fail(kExitFailure,
                            Say(Text::kErrorCannotWriteReport, {reportFile(s), reason})) == kExitOk;
    }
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
  app.add_option("FILE", settings.inputFiles,
                 "the intersection, a JSON file (docs/input-format.md); - reads standard input; "
                 "with several files each is evaluated, then a summary follows")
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
  app.add_option("--csv", settings.csvFile,
                 "write one row per scenario and approach of every file to this CSV file, "
                 "with --method hcm7 each lane a row too (RFC 4180, a header row with the "
                 "units)");
  app.add_option("--svg", settings.svgFile,
                 "draw the roundabout with each entry's results as an SVG picture in this file "
                 "(with several scenarios FILE-1.svg, FILE-2.svg, ...)");
  AddHtmlOptions(app, settings.htmlFile, settings.paper);
  AddMethodOption(app, settings.method);
}

namespace {

// Whether the table or JSON goes to standard output: not when an output
// file is "-".
bool TableOnStandardOutput(const EvaluateSettings& settings) {
  for (const std::string* path :
       {&settings.csvFile, &settings.svgFile, &settings.htmlFile, &settings.reportFile}) {
    if (*path == kStandardOutput) return false;
  }
  return true;
}

// Evaluates one input file as a run of one file does and prints its results,
// after an empty line when `afterTable`; the exit status of that file alone.
int EvaluateFile(const EvaluateSettings& settings, std::size_t fileIndex, bool afterTable,
                 EvaluatedFile& evaluated, std::vector<nlohmann::ordered_json>& jsonDocuments) {
  const std::size_t fileCount = settings.inputFiles.size();
  IntersectionInput& intersection = evaluated.intersection;
  if (const int status = ReadCommandInput(kCommand, evaluated.fileName, settings.leftHand,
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
  const std::size_t count = intersection.scenarios.size();
  for (const auto& [option, path] :
       {std::pair{"--svg", &settings.svgFile}, std::pair{"--report", &settings.reportFile}}) {
    if (*path == kStandardOutput && count > 1) {
      return Fail(kExitBadInput,
                  Say(Text::kErrorStandardOutputNumbered, {option, std::to_string(count)}));
    }
  }

  std::vector<ScenarioResult>& results = evaluated.results;
  bool reportsWritten = true;
  bool warningsKnown = true;
  if (settings.method == Method::kHcm7) {
    results = EvaluateHcm7Scenarios(intersection);
  } else {
    TemporaryLog temporaryLog;
    RunSettings run = GivenRun(settings.logFile, settings.warningLevel, temporaryLog);
    run.writeReport = !settings.reportFile.empty();
    auto byLibrary = EvaluateByLibrary(
        intersection, run,
        [&](std::size_t s) {
          return OutputFileName(settings.reportFile, fileIndex, fileCount, s, count);
        },
        reportsWritten);
    if (!byLibrary) return kExitFailure;
    results = std::move(*byLibrary);
    warningsKnown =
        WarningsKnown(kCommand, results,
                      settings.logFile.empty() ? temporaryLog.description() : settings.logFile);
  }
  evaluated.evaluated = true;

  if (settings.json) {
    nlohmann::ordered_json document = JsonDocument(intersection, results);
    if (fileCount > 1) document = {{"file", evaluated.fileName}, {"results", document}};
    jsonDocuments.push_back(std::move(document));
  } else if (TableOnStandardOutput(settings)) {
    if (afterTable) std::cout << '\n';
    WriteTable(std::cout, intersection, results);
  }
  std::cout.flush();
  bool written = reportsWritten;
  for (std::size_t s = 0; s < count && !settings.svgFile.empty(); ++s) {
    const std::string file = OutputFileName(settings.svgFile, fileIndex, fileCount, s, count);
    written &= WriteOutput(kCommand, Text::kErrorCannotWritePicture, file,
                           RoundaboutSvg(intersection, results[s]));
  }
  if (!settings.htmlFile.empty()) {
    // One page per intersection, so one per input file.
    const std::string page = ScenarioFileName(settings.htmlFile, fileIndex, fileCount);
    written &=
        WriteOutput(kCommand, Text::kHtmlErrorCannotWrite, page,
                    HtmlReport(intersection, results, PageRun(evaluated.fileName, settings.paper)));
  }
  return written && warningsKnown ? kExitOk : kExitFailure;
}

// The files the run may write, for the checks before it starts.
std::vector<NamedOutput> EvaluateOutputs(const EvaluateSettings& settings) {
  const bool severalFiles = settings.inputFiles.size() > 1;
  return {{"--log", settings.logFile, false},
          {"--csv", settings.csvFile, false},
          {"--svg", settings.svgFile, true},
          {"--html", settings.htmlFile, severalFiles},
          {"--report", settings.reportFile, true}};
}

}  // namespace

int RunEvaluate(const EvaluateSettings& settings) {
  PrepareStandardOutput();
  const std::size_t fileCount = settings.inputFiles.size();
  if (const int status = CheckRunFiles(kCommand, settings.inputFiles, EvaluateOutputs(settings),
                                       settings.json ? "--json" : "");
      status != kExitOk) {
    return status;
  }
  for (const auto& [option, path] :
       {std::pair{"--svg", &settings.svgFile}, std::pair{"--html", &settings.htmlFile},
        std::pair{"--report", &settings.reportFile}}) {
    if (*path == kStandardOutput && fileCount > 1) {
      return Fail(kExitBadInput,
                  Say(Text::kErrorStandardOutputNumbered, {option, std::to_string(fileCount)}));
    }
  }
  std::vector<EvaluatedFile> files;
  std::vector<nlohmann::ordered_json> jsonDocuments;
  int status = RunEachFile(fileCount, [&](std::size_t f) {
    EvaluatedFile evaluated;
    evaluated.fileName = settings.inputFiles[f];
    const bool afterTable = std::any_of(files.begin(), files.end(),
                                        [](const EvaluatedFile& file) { return file.evaluated; });
    const int fileStatus = EvaluateFile(settings, f, afterTable, evaluated, jsonDocuments);
    if (!evaluated.evaluated && settings.json && fileCount > 1) {
      jsonDocuments.push_back({{"file", evaluated.fileName}, {"results", nullptr}});
    }
    files.push_back(std::move(evaluated));
    return fileStatus;
  });
  if (settings.json) {
    PrintJsonDocuments(jsonDocuments, fileCount);
  } else if (files.size() > 1 && TableOnStandardOutput(settings)) {
    std::cout << '\n';
    WriteSummary(std::cout, files);
  }
  std::cout.flush();
  // A run that evaluated nothing leaves the CSV file as it was.
  const bool anyEvaluated = std::any_of(files.begin(), files.end(),
                                        [](const EvaluatedFile& file) { return file.evaluated; });
  if (!settings.csvFile.empty() && anyEvaluated) {
    std::ostringstream csv;
    WriteCsv(csv, files);
    if (!WriteOutput(kCommand, Text::kErrorCannotWriteCsv, settings.csvFile, csv.str()) &&
        status == kExitOk) {
      status = kExitFailure;
    }
  }
  return FinishRun(kCommand, status);
}

}  // namespace gyrocap::tool
