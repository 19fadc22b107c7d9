/*
 * Compares two methods on the same intersections and gives the results as a table, JSON, CSV rows
 * or an HTML page. The command line fills a CompareSettings, and RunCompare wraps it in a
 * CompareCommand that RunBatch drives. Begin has to succeed before a file is compared or the CSV
 * header written, since both use the parsed method pair. CompareFile then does the work for one
 * input file and leaves JSON, CSV rows, log and status in a FileOutcome, while the table and the
 * page are written directly. A worker builds the same command without settings and fills them from
 * the frames that WriteSettings produced.
 */
#include "commands/compare_command.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "commands/batch_run.h"
#include "commands/command_common.h"
#include "commands/scenario_runs.h"
#include "host/log_lines.h"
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
constexpr char kWorkerName[] = "compare";

}  // namespace

// The options keep references into `settings`, which therefore has to outlive the parsing of
// `app`.
CLI::App* AddCompareCommand(CLI::App& app, CompareSettings& settings) {
  CLI::App* command = app.add_subcommand(
      "compare",
      "Evaluates every scenario by the FHWA method (the host library) and by the HCM 7th "
      "edition method and shows both side by side: capacity, v/c, delay, level of service and "
      "queue of each approach, and their differences (docs/method.md).");
  command->add_option(
      "FILE", settings.inputFiles,
      "the intersection, a JSON file (docs/input-format.md); - reads standard input; "
      "with several files each is compared in turn");
  CLI::Option* json =
      command->add_flag("--json", settings.json, "write the comparison as JSON instead of a table");
  AddBatchOptions(*command, json, settings.jsonLines, settings.fileList, settings.jobs, "compare",
                  "compared");
  command->add_option("--csv", settings.csvFile,
                      "write one row per scenario and approach of every file, both methods and "
                      "their differences, to this CSV file (RFC 4180, a header row with the "
                      "units)");
  command->add_option("--log", settings.logFile,
                      "append the library's run log (warnings and messages) to this file");
  // The range is what lets GivenRun narrow the level to eight bits without changing it.
  command
      ->add_option("--warning-level", settings.warningLevel,
                   "warnings of levels up to N are logged and shown; 0 shows none")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
  command->add_flag("--left-hand", settings.leftHand,
                    "left-hand traffic, whatever the file's traffic_side says");
  AddHtmlOptions(*command, settings.htmlFile, settings.paper,
                 "both methods side by side in every scenario");
  // The default shown in the help is the value `settings.methods` holds at this moment. The names
  // aren't checked during parsing; Begin does that.
  command
      ->add_option("--methods", settings.methods,
                   "the two methods compared, A,B: each of " + MethodChoices(Language::kEnglish) +
                       "; the differences are B's figures less A's")
      ->capture_default_str();
  RequireFiles(*command);
  return command;
}

namespace {

// Compares input file `fileIndex` as a run of that file alone does and
// prints it, after an empty line when `afterTable`; what it gives the run's
// JSON and CSV, and its exit status, into `outcome`. `library` is the
// run's, loaded here at the first file that needs it.
void CompareFile(const CompareSettings& settings, const MethodPair& methods, const BatchRun& batch,
                 std::size_t fileIndex, bool afterTable,
                 std::unique_ptr<EvaluationLibrary>& library, FileOutcome& outcome) {
  const std::size_t fileCount = batch.fileCount();
  ComparedFile compared;
  compared.fileName = batch.FileName(fileIndex);
  IntersectionInput& intersection = compared.intersection;
  if (const int status = batch.ReadInput(kCommand, fileIndex, settings.leftHand, intersection);
      status != kExitOk) {
    // With one JSON text per file, a file that could not be read still gets its entry, made
    // without results.
    if (batch.jsonPerFile()) outcome.json = batch.JsonText(fileIndex, nullptr);
    outcome.status = status;
    return;
  }
  // A worker relays the library's log lines instead of appending them itself.
  TemporaryLog temporaryLog;
  EvaluationContext context;
  // When the log is relayed, the empty name makes GivenRun pick the temporary log even though
  // --log was given; its bytes are picked up after both evaluations.
  context.given = GivenRun(batch.relayLog() ? std::string() : settings.logFile,
                           settings.warningLevel, temporaryLog);
  // Two methods that both do without the host library never load it, so such a comparison runs
  // even where the library is absent.
  if (methods.first->hostLibrary || methods.second->hostLibrary) {
    // Loaded at the first file that needs it and kept for the run, as a host keeps it.
    if (!library) library = LoadLibraryBesideTool(kCommand);
    // `library` stays null after a failed load, so the next file that needs it tries again and
    // repeats the message.
    if (!library) {
      outcome.status = kExitFailure;
      return;
    }
    context.library = library.get();
  }
  // Both methods get the same context and the same intersection, so they share one log and one
  // warning level.
  compared.first = methods.first->evaluate(context, intersection);
  compared.second = methods.second->evaluate(context, intersection);
  compared.evaluated = true;
  outcome.evaluated = true;
  // Read only after both evaluations, so it holds the lines of both. A log that can't be read
  // gives an empty text and no error.
  if (batch.relayLog()) outcome.log = BytesFrom(temporaryLog.path(), 0).value_or(std::string());
  bool warningsKnown = true;
  for (const auto& [method, results] :
       {std::pair{methods.first, &compared.first}, std::pair{methods.second, &compared.second}}) {
    if (!method->hostLibrary) continue;
    // The call stands left of && so that the second method is checked even when the first has
    // already failed. If the first lost warnings and the second did not, true && false keeps the
    // result false.
    warningsKnown =
        WarningsKnown(kCommand, *results,
                      settings.logFile.empty() ? temporaryLog.description() : settings.logFile) &&
        warningsKnown;
  }
  if (batch.anyJson()) {
    outcome.json = batch.JsonText(fileIndex, [&](JsonSink& out) {
      WriteCompareJsonResults(out, intersection, compared.first, compared.second);
    });
  } else if (batch.tables()) {
    if (afterTable) std::cout << '\n';
    WriteCompareTable(std::cout, intersection, compared.first, compared.second);
    outcome.tableShown = true;
  }
  // Sends the table out before the page is written, so an error about the page comes after it.
  std::cout.flush();
  if (!settings.csvFile.empty()) {
    // Only the rows are made here, without a header; they travel in `outcome` and WriteCsvHeader
    // supplies the header separately.
    std::ostringstream rows;
    WriteCompareCsvRows(rows, compared);
    outcome.csv = rows.str();
  }
  if (!settings.htmlFile.empty()) {
    // One page per intersection, so one per input file.
    const std::string page = ScenarioFileName(settings.htmlFile, fileIndex, fileCount);
    if (!WriteOutput(kCommand, Text::kHtmlErrorCannotWrite, page,
                     HtmlCompareReport(intersection, compared.first, compared.second,
                                       PageRun(compared.fileName, settings.paper)))) {
      // The JSON and CSV rows already stored in `outcome` stay there; only the status tells of the
      // lost page.
      outcome.status = kExitFailure;
      return;
    }
  }
  // Lost warnings fail the file although its results have been given.
  outcome.status = warningsKnown ? kExitOk : kExitFailure;
}

// The comparison of every file as a run over many files drives it.
class CompareCommand final : public CommandWithSettings<CompareSettings> {
 public:
  explicit CompareCommand(const CompareSettings* given)
      : CommandWithSettings(kCommand, kWorkerName, given) {}

  [[nodiscard]] BatchOptions Options() const override {
    BatchOptions options = CommonOptions(settings());
    options.csvFile = settings().csvFile;
    // A page or CSV sent to "-" takes standard output, and the table must not be mixed into it.
    options.tableOnStandardOutput =
        settings().htmlFile != kStandardOutput && settings().csvFile != kStandardOutput;
    options.oneFilePerInput = {{"--html", settings().htmlFile}};
    return options;
  }

  [[nodiscard]] std::vector<NamedOutput> Outputs(std::size_t fileCount) const override {
    return {{"--log", settings().logFile, false},
            {"--csv", settings().csvFile, false},
            {"--html", settings().htmlFile, fileCount > 1}};
  }

  int Begin() override {
    // Parsed once here and kept for every file. CompareFile and WriteCsvHeader dereference
    // `methods_` without a check, so neither may run before this has returned kExitOk.
    methods_ = ParseMethodPair(settings().methods);
    if (!methods_) {
      return Fail(kCommand, kExitBadInput,
                  Say(Text::kErrorMethods, {EscapeHidden(settings().methods), MethodChoices()}));
    }
    return kExitOk;
  }

  void EvaluateFile(const BatchRun& run, std::size_t file, bool afterTable,
                    FileOutcome& outcome) override {
    CompareFile(settings(), *methods_, run, file, afterTable, library_, outcome);
  }

  void WriteCsvHeader(std::ostream& out) const override { WriteCompareCsvHeader(out, *methods_); }

  // ReadSettings takes the frames in exactly this order: the common ones, the CSV file, then the
  // methods. A setting added to one has to be added at the same place in the other.
  void WriteSettings(std::string& setup) const override {
    WriteCommonSettings(setup, settings());
    AppendFrame(setup, settings().csvFile);
    AppendFrame(setup, settings().methods);
  }

  bool ReadSettings(FrameReader& setup) override {
    CompareSettings& settings = own();
    return ReadCommonSettings(setup, settings) && setup.Next(settings.csvFile) &&
           setup.Next(settings.methods);
  }

 private:
  std::optional<MethodPair> methods_;
  // Empty until CompareFile first needs it, then reused for later files and released with the
  // command.
  std::unique_ptr<EvaluationLibrary> library_;
};

}  // namespace

int RunCompare(const CompareSettings& settings) {
  // The command is given a pointer to `settings`, which stays valid because RunBatch returns
  // before this function does.
  CompareCommand command(&settings);
  return RunBatch(command);
}

WorkerCommand CompareWorkerCommand() {
  // A null pointer stands for settings not known yet; ReadSettings has to fill them before Begin
  // parses the methods.
  return {kWorkerName, [] { return std::unique_ptr<BatchCommand>(new CompareCommand(nullptr)); }};
}

}  // namespace gyrocap::tool
