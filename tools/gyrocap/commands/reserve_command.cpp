#include "commands/reserve_command.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "commands/batch_run.h"
#include "commands/evaluate_command.h"
#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/log_lines.h"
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
constexpr char kWorkerName[] = "reserve";

using nlohmann::ordered_json;

}  // namespace

CLI::App* AddReserveCommand(CLI::App& app, ReserveSettings& settings) {
  CLI::App* command = app.add_subcommand(
      "reserve",
      "Finds, for each scenario, how far all movement volumes can grow by one factor g before "
      "each approach reaches v/c 0.85 and 1.0 and before the intersection's level of service "
      "becomes worse than D and worse than E (docs/capacity-reserve.md).");
  command->add_option(
      "FILE", settings.inputFiles,
      "the intersection, a JSON file (docs/input-format.md); - reads standard input; "
      "several files are searched one after the other");
  CLI::Option* json =
      command->add_flag("--json", settings.json, "write the results as JSON instead of a table");
  AddBatchOptions(*command, json, settings.jsonLines, settings.fileList, settings.jobs, "search",
                  "searched");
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
  RequireFiles(*command);
  return command;
}

namespace {

// The reserve of input file `fileIndex`, printed as a run of that file alone
// prints it, after an empty line when `afterTable`; what it gives the run's
// JSON and its exit status into `outcome`. `library` is the run's, loaded
// here at the first file that needs it.
void ReserveOfFile(const ReserveSettings& settings, const BatchRun& batch, std::size_t fileIndex,
                   bool afterTable, std::unique_ptr<EvaluationLibrary>& library,
                   FileOutcome& outcome) {
  const std::string inputFile = batch.FileName(fileIndex);
  const std::size_t fileCount = batch.fileCount();
  IntersectionInput intersection;
  if (const int status = batch.ReadInput(kCommand, fileIndex, settings.leftHand, intersection);
      status != kExitOk) {
    if (batch.jsonPerFile()) outcome.json = batch.JsonText(fileIndex, nullptr);
    outcome.status = status;
    return;
  }

  const MethodAdapter& method = MethodOf(settings.method);
  if (method.hostLibrary) {
    // Loaded at the first file that needs it and kept for the run, as a host keeps it.
    if (!library) library = LoadLibraryBesideTool(kCommand);
    if (!library) {
      outcome.status = kExitFailure;
      return;
    }
  }
  // The scenario as given runs with the run's log and warnings; the many
  // grown ones run without, so that each warning is shown once. A worker
  // relays the given runs' log lines instead of appending them itself.
  TemporaryLog temporaryLog;
  EvaluationContext context;
  context.library = library.get();
  context.given = GivenRun(batch.relayLog() ? std::string() : settings.logFile,
                           settings.warningLevel, temporaryLog);

  const GrowthSettings& growth = settings.growth;
  const std::size_t count = intersection.scenarios.size();
  if (const int status =
          RefuseNumberedStandardOutput(kCommand, {{"--svg", settings.svgFile}}, count);
      status != kExitOk) {
    outcome.status = status;
    return;
  }
  std::vector<ScenarioReserveReport> reports;
  std::vector<ScenarioResult> asGiven;
  for (std::size_t s = 0; s < count; ++s) {
    reports.push_back(FindScenarioReserve(method, context, intersection, s, growth));
    ShowLibraryWarnings(reports.back().now);
    asGiven.push_back(reports.back().now);
  }
  if (batch.relayLog()) outcome.log = BytesFrom(temporaryLog.path(), 0).value_or(std::string());
  int status =
      WarningsKnown(kCommand, asGiven,
                    settings.logFile.empty() ? temporaryLog.description() : settings.logFile)
          ? kExitOk
          : kExitFailure;
  outcome.evaluated = true;

  if (batch.anyJson()) {
    outcome.json = batch.JsonText(fileIndex, [&](JsonSink& out) {
      WriteReserveJsonResults(out, intersection, growth, reports);
    });
  } else if (batch.tables()) {
    if (afterTable) std::cout << '\n';
    WriteReserveTable(std::cout, intersection, growth, reports);
    outcome.tableShown = true;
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
  outcome.status = status;
}

// A number exactly as it was: the shortest text that reads back as the same double.
std::string ExactNumber(double number) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  return std::string(text, end);
}

bool ReadExactNumber(FrameReader& setup, double& number) {
  std::string text;
  if (!setup.Next(text)) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// The capacity reserve of every file as a run over many files drives it.
class ReserveCommand final : public CommandWithSettings<ReserveSettings> {
 public:
  explicit ReserveCommand(const ReserveSettings* given)
      : CommandWithSettings(kCommand, kWorkerName, given) {}

  [[nodiscard]] BatchOptions Options() const override {
    BatchOptions options = CommonOptions(settings());
    options.tableOnStandardOutput =
        settings().svgFile != kStandardOutput && settings().htmlFile != kStandardOutput;
    options.oneFilePerInput = {{"--svg", settings().svgFile}, {"--html", settings().htmlFile}};
    return options;
  }

  [[nodiscard]] std::vector<NamedOutput> Outputs(std::size_t fileCount) const override {
    return {{"--log", settings().logFile, false},
            {"--svg", settings().svgFile, true},
            {"--html", settings().htmlFile, fileCount > 1}};
  }

  void EvaluateFile(const BatchRun& run, std::size_t file, bool afterTable,
                    FileOutcome& outcome) override {
    ReserveOfFile(settings(), run, file, afterTable, library_, outcome);
  }

  void WriteSettings(std::string& setup) const override {
    const GrowthSettings& growth = settings().growth;
    WriteCommonSettings(setup, settings());
    AppendFrame(setup, settings().svgFile);
    AppendFrame(setup, std::to_string(static_cast<int>(settings().method)));
    AppendFrame(setup, growth.scaleAll ? "1" : "0");
    for (const double number : {growth.maxGrowth, growth.gridStep, growth.relativeTolerance}) {
      AppendFrame(setup, ExactNumber(number));
    }
  }

  bool ReadSettings(FrameReader& setup) override {
    ReserveSettings& settings = own();
    GrowthSettings& growth = settings.growth;
    std::size_t method = 0;
    std::size_t scaleAll = 0;
    if (!ReadCommonSettings(setup, settings) || !setup.Next(settings.svgFile) ||
        !setup.NextNumber(method) || !setup.NextNumber(scaleAll)) {
      return false;
    }
    settings.method = static_cast<Method>(method);
    growth.scaleAll = scaleAll != 0;
    for (double* number : {&growth.maxGrowth, &growth.gridStep, &growth.relativeTolerance}) {
      if (!ReadExactNumber(setup, *number)) return false;
    }
    return true;
  }

 private:
  std::unique_ptr<EvaluationLibrary> library_;
};

}  // namespace

int RunReserve(const ReserveSettings& settings) {
  ReserveCommand command(&settings);
  return RunBatch(command);
}

WorkerCommand ReserveWorkerCommand() {
  return {kWorkerName, [] { return std::unique_ptr<BatchCommand>(new ReserveCommand(nullptr)); }};
}

}  // namespace gyrocap::tool
