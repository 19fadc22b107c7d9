#include "commands/reserve_command.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "commands/evaluate_command.h"
#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/input.h"
#include "messages/texts.h"
#include "output/json.h"
#include "output/table.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/svg_writer.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

// Growth factors the tool accepts as the largest one to look at.
constexpr double kSmallestMaxGrowth = 0.01;
constexpr double kLargestMaxGrowth = 100.0;

constexpr char kCommand[] = "gyrocap reserve";

using nlohmann::ordered_json;

}  // namespace

CLI::App* AddReserveCommand(CLI::App& app, ReserveSettings& settings) {
  CLI::App* command = app.add_subcommand(
      "reserve",
      "Finds, for each scenario, how far all movement volumes can grow by one factor g before "
      "each approach reaches v/c 0.85 and 1.0 and before the intersection's level of service "
      "becomes worse than D and worse than E (docs/capacity-reserve.md).");
  command
      ->add_option("FILE", settings.inputFiles,
                   "the intersection, a JSON file (docs/input-format.md); - reads standard input; "
                   "several files are searched one after the other")
      ->required();
  command->add_flag("--json", settings.json, "write the results as JSON instead of a table");
  command->add_option("--svg", settings.svgFile,
                      "plot delay and v/c against g as an SVG picture in this file (with several "
                      "scenarios FILE-1.svg, FILE-2.svg, ...)");
  command
      ->add_option("--max-growth", settings.growth.maxGrowth,
                   "the largest growth factor looked at; a limit not reached up to it is shown "
                   "as \"\u2014\"")
      ->check(CLI::Range(kSmallestMaxGrowth, kLargestMaxGrowth))
      ->capture_default_str();
  command->add_flag("--scale-all", settings.growth.scaleAll,
                    "grow the bicycles and pedestrians with the vehicles");
  command->add_option("--log", settings.logFile,
                      "append the run log of the scenarios as given (g = 1) to this file");
  command
      ->add_option("--warning-level", settings.warningLevel,
                   "warnings of levels up to N are logged and shown for the scenarios as given; "
                   "0 shows none")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
  command->add_flag("--left-hand", settings.leftHand,
                    "left-hand traffic, whatever the file's traffic_side says");
  AddHtmlOptions(*command, settings.htmlFile, settings.paper);
  AddMethodOption(*command, settings.method);
  return command;
}

namespace {

// The reserve of one input file, printed as a run of one file prints it, after
// an empty line when a table came before (`tablesWritten`); the exit status
// of that file alone. `json` collects the file's document.
int ReserveOfFile(const ReserveSettings& settings, std::size_t fileIndex, bool& tablesWritten,
                  std::vector<ordered_json>& json) {
  const std::string& inputFile = settings.inputFiles[fileIndex];
  const std::size_t fileCount = settings.inputFiles.size();
  IntersectionInput intersection;
  if (const int status =
          ReadCommandInput(kCommand, inputFile, settings.leftHand, settings.logFile, intersection);
      status != kExitOk) {
    if (fileCount > 1) json.push_back({{"file", inputFile}, {"results", nullptr}});
    return status;
  }

  const MethodAdapter& method = MethodOf(settings.method);
  std::unique_ptr<EvaluationLibrary> library;
  if (method.hostLibrary) {
    library = LoadLibraryBesideTool(kCommand);
    if (!library) return kExitFailure;
  }
  // The scenario as given runs with the run's log and warnings; the many
  // grown ones run without, so that each warning is shown once.
  TemporaryLog temporaryLog;
  EvaluationContext context;
  context.library = library.get();
  context.given = GivenRun(settings.logFile, settings.warningLevel, temporaryLog);

  const GrowthSettings& growth = settings.growth;
  const std::size_t count = intersection.scenarios.size();
  if (const int status =
          RefuseNumberedStandardOutput(kCommand, {{"--svg", settings.svgFile}}, count);
      status != kExitOk) {
    return status;
  }
  std::vector<ScenarioReserveReport> reports;
  std::vector<ScenarioResult> asGiven;
  for (std::size_t s = 0; s < count; ++s) {
    reports.push_back(FindScenarioReserve(method, context, intersection, s, growth));
    ShowLibraryWarnings(reports.back().now);
    asGiven.push_back(reports.back().now);
  }
  int status =
      WarningsKnown(kCommand, asGiven,
                    settings.logFile.empty() ? temporaryLog.description() : settings.logFile)
          ? kExitOk
          : kExitFailure;

  if (settings.json) {
    std::ostringstream text;
    WriteReserveJson(text, intersection, growth, reports);
    ordered_json document = ordered_json::parse(text.str());
    if (fileCount > 1) document = {{"file", inputFile}, {"results", document}};
    json.push_back(std::move(document));
  } else if (settings.svgFile != kStandardOutput && settings.htmlFile != kStandardOutput) {
    if (tablesWritten) std::cout << '\n';
    WriteReserveTable(std::cout, intersection, growth, reports);
    tablesWritten = true;
  }
  std::cout.flush();
  for (std::size_t s = 0; s < reports.size() && !settings.svgFile.empty(); ++s) {
    const std::string file =
        OutputFileName(settings.svgFile, fileIndex, fileCount, s, reports.size());
    if (!WriteOutput(kCommand, Text::kErrorCannotWritePicture, file,
                     ReservePlotSvg(intersection, growth, reports[s]))) {
      status = kExitFailure;
    }
  }
  if (!settings.htmlFile.empty()) {
    const std::string page = ScenarioFileName(settings.htmlFile, fileIndex, fileCount);
    if (!WriteOutput(
            kCommand, Text::kHtmlErrorCannotWrite, page,
            HtmlReserveReport(intersection, growth, reports, PageRun(inputFile, settings.paper)))) {
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace

int RunReserve(const ReserveSettings& settings) {
  PrepareStandardOutput();
  const std::size_t fileCount = settings.inputFiles.size();
  const std::vector<NamedOutput> outputs = {{"--log", settings.logFile, false},
                                            {"--svg", settings.svgFile, true},
                                            {"--html", settings.htmlFile, fileCount > 1}};
  if (const int status =
          CheckRunFiles(kCommand, settings.inputFiles, outputs, settings.json ? "--json" : "");
      status != kExitOk) {
    return status;
  }
  if (const int status = RefuseNumberedStandardOutput(
          kCommand, {{"--svg", settings.svgFile}, {"--html", settings.htmlFile}}, fileCount);
      status != kExitOk) {
    return status;
  }
  std::vector<ordered_json> json;
  bool tablesWritten = false;
  const int status = RunEachFile(settings.inputFiles.size(), [&](std::size_t f) {
    return ReserveOfFile(settings, f, tablesWritten, json);
  });
  if (settings.json) PrintJsonDocuments(json, settings.inputFiles.size());
  return FinishRun(kCommand, status);
}

}  // namespace gyrocap::tool
