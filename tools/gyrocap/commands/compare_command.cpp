#include "commands/compare_command.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "commands/command_common.h"
#include "commands/scenario_runs.h"
#include "host/run_files.h"
#include "messages/shown_text.h"
#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/csv.h"
#include "output/json.h"
#include "output/table.h"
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
      ->add_option("FILE", settings.inputFiles,
                   "the intersection, a JSON file (docs/input-format.md); - reads standard input; "
                   "with several files each is compared in turn")
      ->required();
  command->add_flag("--json", settings.json, "write the comparison as JSON instead of a table");
  command->add_option("--csv", settings.csvFile,
                      "write one row per scenario and approach of every file, both methods and "
                      "their differences, to this CSV file (RFC 4180, a header row with the "
                      "units)");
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
  command
      ->add_option("--methods", settings.methods,
                   "the two methods compared, A,B: each of " + MethodChoices(Language::kEnglish) +
                       "; the differences are B's figures less A's")
      ->capture_default_str();
  return command;
}

namespace {

// Compares input file `fileIndex` as a run of that file alone does and
// prints it, after an empty line when a table came before (`tablesWritten`);
// the exit status of that file alone. `json` collects the file's document.
int CompareFile(const CompareSettings& settings, const MethodPair& methods, std::size_t fileIndex,
                ComparedFile& compared, bool& tablesWritten,
                std::vector<nlohmann::ordered_json>& json) {
  const std::size_t fileCount = settings.inputFiles.size();
  IntersectionInput& intersection = compared.intersection;
  if (const int status = ReadCommandInput(kCommand, compared.fileName, settings.leftHand,
                                          settings.logFile, intersection);
      status != kExitOk) {
    if (fileCount > 1) json.push_back({{"file", compared.fileName}, {"results", nullptr}});
    return status;
  }
  TemporaryLog temporaryLog;
  EvaluationContext context;
  context.given = GivenRun(settings.logFile, settings.warningLevel, temporaryLog);
  std::unique_ptr<EvaluationLibrary> library;
  if (methods.first->hostLibrary || methods.second->hostLibrary) {
    library = LoadLibraryBesideTool(kCommand);
    if (!library) return kExitFailure;
    context.library = library.get();
  }
  compared.first = methods.first->evaluate(context, intersection);
  compared.second = methods.second->evaluate(context, intersection);
  compared.evaluated = true;
  bool warningsKnown = true;
  for (const auto& [method, results] :
       {std::pair{methods.first, &compared.first}, std::pair{methods.second, &compared.second}}) {
    if (!method->hostLibrary) continue;
    warningsKnown =
        WarningsKnown(kCommand, *results,
                      settings.logFile.empty() ? temporaryLog.description() : settings.logFile) &&
        warningsKnown;
  }
  if (settings.json) {
    nlohmann::ordered_json document =
        CompareJsonDocument(intersection, compared.first, compared.second);
    if (fileCount > 1) document = {{"file", compared.fileName}, {"results", document}};
    json.push_back(std::move(document));
  } else if (settings.htmlFile != kStandardOutput && settings.csvFile != kStandardOutput) {
    if (tablesWritten) std::cout << '\n';
    WriteCompareTable(std::cout, intersection, compared.first, compared.second);
    tablesWritten = true;
  }
  std::cout.flush();
  if (!settings.htmlFile.empty()) {
    // One page per intersection, so one per input file.
    const std::string page = ScenarioFileName(settings.htmlFile, fileIndex, fileCount);
    if (!WriteOutput(kCommand, Text::kHtmlErrorCannotWrite, page,
                     HtmlCompareReport(intersection, compared.first, compared.second,
                                       PageRun(compared.fileName, settings.paper)))) {
      return kExitFailure;
    }
  }
  return warningsKnown ? kExitOk : kExitFailure;
}

}  // namespace

int RunCompare(const CompareSettings& settings) {
  PrepareStandardOutput();
  const std::size_t fileCount = settings.inputFiles.size();
  const std::vector<NamedOutput> outputs = {{"--log", settings.logFile, false},
                                            {"--csv", settings.csvFile, false},
                                            {"--html", settings.htmlFile, fileCount > 1}};
  if (const int status =
          CheckRunFiles(kCommand, settings.inputFiles, outputs, settings.json ? "--json" : "");
      status != kExitOk) {
    return status;
  }
  if (const int status =
          RefuseNumberedStandardOutput(kCommand, {{"--html", settings.htmlFile}}, fileCount);
      status != kExitOk) {
    return status;
  }
  const std::optional<MethodPair> methods = ParseMethodPair(settings.methods);
  if (!methods) {
    return Fail(kCommand, kExitBadInput,
                Say(Text::kErrorMethods, {EscapeHidden(settings.methods), MethodChoices()}));
  }
  std::vector<ComparedFile> files;
  std::vector<nlohmann::ordered_json> json;
  bool tablesWritten = false;
  int status = RunEachFile(settings.inputFiles.size(), [&](std::size_t f) {
    ComparedFile compared;
    compared.fileName = settings.inputFiles[f];
    const int fileStatus = CompareFile(settings, *methods, f, compared, tablesWritten, json);
    files.push_back(std::move(compared));
    return fileStatus;
  });
  if (settings.json) PrintJsonDocuments(json, settings.inputFiles.size());
  std::cout.flush();
  // A run that compared nothing leaves the CSV file as it was.
  const bool anyCompared = std::any_of(files.begin(), files.end(),
                                       [](const ComparedFile& file) { return file.evaluated; });
  if (!settings.csvFile.empty() && anyCompared) {
    std::ostringstream csv;
    WriteCompareCsv(csv, files);
    if (!WriteOutput(kCommand, Text::kErrorCannotWriteCsv, settings.csvFile, csv.str()) &&
        status == kExitOk) {
      status = kExitFailure;
    }
  }
  return FinishRun(kCommand, status);
}

}  // namespace gyrocap::tool
