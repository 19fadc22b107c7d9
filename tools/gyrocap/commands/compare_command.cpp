#include "commands/compare_command.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "commands/command_common.h"
#include "commands/scenario_runs.h"
#include "host/run_files.h"
#include "messages/texts.h"
#include "output/compare_output.h"
#include "pictures/svg_writer.h"

namespace gyrocap::tool {
namespace {

constexpr char kCommand[] = "gyrocap compare";

}  // namespace

CLI::App* AddCompareCommand(CLI::App& app, CompareSettings& settings) {
  CLI::App* command = app.add_subcommand(
      "compare",
      "Evaluates every scenario by the FHWA method (the host library) and by the HCM 7th "
      "edition method and shows both side by side: capacity, v/c, delay, level of service and "
      "queue of each approach, and their differences (docs/method.md).");
  command
      ->add_option("FILE", settings.inputFile,
                   "the intersection, a JSON file (docs/input-format.md); - reads standard input")
      ->required();
  command->add_flag("--json", settings.json, "write the comparison as JSON instead of a table");
  command->add_option("--log", settings.logFile,
                      "append the library's run log (warnings and messages) to this file");
  command
      ->add_option("--warning-level", settings.warningLevel,
                   "warnings of levels up to N are logged and shown; 0 shows none")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
  command->add_flag("--left-hand", settings.leftHand,
                    "left-hand traffic, whatever the file's traffic_side says");
  AddHtmlOptions(*command, settings.htmlFile, settings.paper,
                 "both methods side by side in every scenario");
  return command;
}

int RunCompare(const CompareSettings& settings) {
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
  const std::unique_ptr<EvaluationLibrary> library = LoadLibraryBesideTool(kCommand);
  if (!library) return kExitFailure;
  const std::vector<ScenarioResult> fhwa = EvaluateScenarios(*library, intersection, run);
  const std::vector<ScenarioResult> hcm7 = EvaluateHcm7Scenarios(intersection);
  if (settings.json) {
    WriteCompareJson(std::cout, intersection, fhwa, hcm7);
  } else {
    WriteCompareTable(std::cout, intersection, fhwa, hcm7);
  }
  std::cout.flush();
  if (!settings.htmlFile.empty() &&
      !WriteTextFile(settings.htmlFile,
                     HtmlCompareReport(intersection, fhwa, hcm7,
                                       PageRun(settings.inputFile, settings.paper)))) {
    return Fail(kCommand, kExitFailure, Say(Text::kHtmlErrorCannotWrite, {settings.htmlFile}));
  }
  return kExitOk;
}

}  // namespace gyrocap::tool
