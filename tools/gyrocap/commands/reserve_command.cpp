#include "commands/reserve_command.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "commands/evaluate_command.h"
#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/input.h"
#include "output/reserve_output.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/svg_writer.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

// Growth factors the tool accepts as the largest one to look at.
constexpr double kSmallestMaxGrowth = 0.01;
constexpr double kLargestMaxGrowth = 100.0;

constexpr char kCommand[] = "gyrocap reserve";

int Fail(int status, const std::string& message) { return tool::Fail(kCommand, status, message); }

}  // namespace

CLI::App* AddReserveCommand(CLI::App& app, ReserveSettings& settings) {
  CLI::App* command = app.add_subcommand(
      "reserve",
      "Finds, for each scenario, how far all movement volumes can grow by one factor g before "
      "each approach reaches v/c 0.85 and 1.0 and before the intersection's level of service "
      "becomes worse than D and worse than E (docs/capacity-reserve.md).");
  command
      ->add_option("FILE", settings.inputFile,
                   "the intersection, a JSON file (docs/input-format.md); - reads standard input")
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
  AddMethodOption(*command, settings.method);
  return command;
}

int RunReserve(const ReserveSettings& settings) {
  PrepareStandardOutput();
  IntersectionInput intersection;
  if (const int status = ReadCommandInput(kCommand, settings.inputFile, settings.leftHand,
                                          settings.logFile, intersection);
      status != kExitOk) {
    return status;
  }

  std::unique_ptr<EvaluationLibrary> library;
  if (settings.method == Method::kFhwa) {
    library = LoadLibraryBesideTool(kCommand);
    if (!library) return kExitFailure;
  }
  // The scenario as given runs with the run's log and warnings; the many
  // grown ones run without, so that each warning is shown once.
  TemporaryLog temporaryLog;
  RunSettings given;
  given.logPath = settings.logFile.empty() ? temporaryLog.path() : settings.logFile;
  given.warningLevel = static_cast<std::uint8_t>(settings.warningLevel);
  RunSettings quiet;
  quiet.warningLevel = 0;

  const GrowthSettings& growth = settings.growth;
  std::vector<ScenarioReserveReport> reports;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    reports.push_back(settings.method == Method::kHcm7
                          ? FindHcm7ScenarioReserve(intersection, s, growth)
                          : FindScenarioReserve(*library, intersection, s, growth, given, quiet));
  }

  if (settings.json) {
    WriteReserveJson(std::cout, intersection, growth, reports);
  } else {
    WriteReserveTable(std::cout, intersection, growth, reports);
  }
  std::cout.flush();
  int status = kExitOk;
  for (std::size_t s = 0; s < reports.size() && !settings.svgFile.empty(); ++s) {
    const std::string file = ScenarioFileName(settings.svgFile, s, reports.size());
    if (!WriteTextFile(file, ReservePlotSvg(intersection, growth, reports[s]))) {
      status = Fail(kExitFailure, "--svg: cannot write " + file);
    }
  }
  return status;
}

}  // namespace gyrocap::tool
