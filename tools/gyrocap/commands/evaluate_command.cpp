#include "commands/evaluate_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "commands/batch_jobs.h"
#include "commands/batch_run.h"
#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/log_lines.h"
#include "host/output_files.h"
#include "host/platform_host.h"
#include "host/platform_workers.h"
#include "host/run_files.h"
#include "input/file_list.h"
#include "input/input.h"
#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/csv.h"
#include "output/json.h"
#include "output/table.h"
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
constexpr char kWorkerName[] = "evaluate";

int Fail(int status, const std::string& message) { return tool::Fail(kCommand, status, message); }

// What one process keeps for the whole run: the library, loaded at the
// first file that needs it and kept as a host keeps it, and the run log
// without --log, one for every file: in memory where the system has a
// folder for that, and kept open to read each call's lines back.
struct EvaluationSession {
  std::unique_ptr<EvaluationLibrary> library;
  std::optional<TemporaryLog> temporaryLog;
  std::unique_ptr<LogReader> logReader;

  const TemporaryLog& OwnLog() {
    if (!temporaryLog) {
      temporaryLog.emplace(MemoryFolder());
      if (!temporaryLog->path().empty()) logReader = OpenLogReader(temporaryLog->path());
    }
    temporaryLog->TrimWhenLarge();
    return *temporaryLog;
  }
};

// The library, loaded when the session has none yet; null after saying why
// it could not be loaded.
EvaluationLibrary* SessionLibrary(EvaluationSession& session) {
  if (!session.library) session.library = LoadLibraryBesideTool(kCommand);
  return session.library.get();
}

// Every scenario through the host library by `method`, as a host calls it; with
// run.writeReport the report writer writes, for each scenario, a temporary
// file beside the one `reportFile` names, which is moved into place when
// the writer has finished it. A report not written is said and makes
// `reportsWritten` false. Empty after saying why the library could not be
// loaded or a report cannot be written.
std::optional<std::vector<ScenarioResult>> EvaluateByLibrary(
    const MethodAdapter& method, EvaluationSession& session, const IntersectionInput& intersection,
    const RunSettings& run, const std::function<std::string(std::size_t scenario)>& reportFile,
    bool& reportsWritten) {
  const std::size_t count = intersection.scenarios.size();
  std::vector<std::unique_ptr<TemporaryTarget>> reports;
  for (std::size_t s = 0; s < count && run.writeReport; ++s) {
    reports.push_back(std::make_unique<TemporaryTarget>(reportFile(s), TemporaryFolder()));
    if (const std::string& problem = reports.back()->problem(); !problem.empty()) {
      Fail(kExitFailure, Say(Text::kErrorCannotWriteReport, {reportFile(s), problem}));
      return std::nullopt;
    }
  }
  EvaluationContext context;
  context.library = SessionLibrary(session);
  if (context.library == nullptr) return std::nullopt;
  context.given = run;
  if (run.writeReport) {
    context.beforeScenario = [&](std::size_t s) {
      SetEnvironmentValue(kReportVariable, reports[s]->path().c_str());
      SetEnvironmentValue(kIntersectionNameVariable, PercentEncoded(intersection.name).c_str());
      SetEnvironmentValue(kScenarioNameVariable,
                          PercentEncoded(intersection.scenarios[s].name).c_str());
    };
  }
  context.afterScenario = ShowLibraryWarnings;
  std::vector<ScenarioResult> results = method.evaluate(context, intersection);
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
  std::vector<std::string> names;
  for (const MethodAdapter& entry : MethodTable()) names.emplace_back(entry.name);
  app.add_option_function<std::string>(
         "--method", [&method](const std::string& name) { method = FindMethod(name)->id; },
         "the method: " + MethodHelp())
      ->check(CLI::IsMember(names));
}

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings) {
  app.add_option("FILE", settings.inputFiles,
                 "the intersection, a JSON file (docs/input-format.md); - reads standard input; "
                 "with several files each is evaluated, then a summary follows")
      ->required();
  CLI::Option* json =
      app.add_flag("--json", settings.json, "write the results as JSON instead of a table");
  AddBatchOptions(app, json, settings.jsonLines, settings.fileList, settings.jobs, "evaluate",
                  "evaluated");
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
  app.add_flag("--worksheet", settings.worksheet,
               "after each scenario's table, its worksheet: every step of the method from the "
               "demand to the level of service, approach by approach (JSON, CSV and the page "
               "always hold it)");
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

// Reads input file `fileIndex` and evaluates every scenario of it into
// `evaluated`: the file's exit status so far (the files it writes follow).
int EvaluateIntersection(const EvaluateSettings& settings, const BatchRun& batch,
                         std::size_t fileIndex, EvaluationSession& session,
                         EvaluatedFile& evaluated, FileOutcome& outcome) {
  const std::size_t fileCount = batch.fileCount();
  IntersectionInput& intersection = evaluated.intersection;
  if (const int status = batch.ReadInput(kCommand, fileIndex, settings.leftHand, intersection);
      status != kExitOk) {
    return status;
  }

  // The report writer is the host library's: it reports that evaluation only.
  const MethodAdapter& method = MethodOf(settings.method);
  if (!method.hostLibrary && !settings.reportFile.empty()) {
    const MethodAdapter& host = HostLibraryMethod();
    return Fail(kExitBadInput, Say(Text::kErrorReportMethod, {host.title, host.name}));
  }
  const std::size_t count = intersection.scenarios.size();
  if (const int status = RefuseNumberedStandardOutput(
          kCommand, {{"--svg", settings.svgFile}, {"--report", settings.reportFile}}, count);
      status != kExitOk) {
    return status;
  }

  std::vector<ScenarioResult>& results = evaluated.results;
  bool reportsWritten = true;
  bool warningsKnown = true;
  if (!method.hostLibrary) {
    results = method.evaluate(EvaluationContext{}, intersection);
  } else {
    // The library appends to --log itself, except in a worker, which hands
    // its lines back to be appended in the files' order.
    const bool ownLog = settings.logFile.empty() || batch.relayLog();
    RunSettings run;
    run.logPath = ownLog ? session.OwnLog().path() : settings.logFile;
    if (ownLog) run.logReader = session.logReader.get();
    run.warningLevel = static_cast<std::uint8_t>(settings.warningLevel);
    run.writeReport = !settings.reportFile.empty();
    const bool relay = batch.relayLog();
    const std::uint64_t logStart = relay ? FileSize(run.logPath) : 0;
    auto byLibrary = EvaluateByLibrary(
        method, session, intersection, run,
        [&](std::size_t s) {
          return OutputFileName(settings.reportFile, fileIndex, fileCount, s, count);
        },
        reportsWritten);
    if (!byLibrary) return kExitFailure;
    results = std::move(*byLibrary);
    if (relay) outcome.log = BytesFrom(run.logPath, logStart).value_or(std::string());
    warningsKnown = WarningsKnown(
        kCommand, results,
        settings.logFile.empty() ? session.temporaryLog->description() : settings.logFile);
  }
  evaluated.evaluated = true;
  return reportsWritten && warningsKnown ? kExitOk : kExitFailure;
}

// Evaluates input file `fileIndex` as a run of one file does and prints its
// table, after an empty line when `afterTable`; what it gives the run's
// other outputs goes into `outcome`, with the exit status of that file alone.
void EvaluateFile(const EvaluateSettings& settings, const BatchRun& batch, std::size_t fileIndex,
                  bool afterTable, EvaluationSession& session, FileOutcome& outcome) {
  const std::size_t fileCount = batch.fileCount();
  const std::string fileName = batch.FileName(fileIndex);
  EvaluatedFile evaluated;
  evaluated.fileName = fileName;
  outcome.status = EvaluateIntersection(settings, batch, fileIndex, session, evaluated, outcome);
  outcome.evaluated = evaluated.evaluated;
  if (batch.anyJson()) {
    JsonWalk results;
    if (evaluated.evaluated) {
      results = [&evaluated](JsonSink& out) {
        WriteJsonResults(out, evaluated.intersection, evaluated.results);
      };
    }
    outcome.json = batch.JsonText(fileIndex, results);
  }
  if (!evaluated.evaluated) return;
  if (batch.tables()) {
    if (afterTable) std::cout << '\n';
    WriteTable(std::cout, evaluated.intersection, evaluated.results, settings.worksheet);
    outcome.tableShown = true;
  }
  if (!settings.csvFile.empty()) {
    AppendCsvRows(outcome.csv, evaluated);
  }
  if (batch.summary()) {
    outcome.summary = SummaryTable::RowCells(evaluated.intersection, evaluated.results);
  }
  std::cout.flush();
  bool written = true;
  const std::size_t count = evaluated.intersection.scenarios.size();
  for (std::size_t s = 0; s < count && !settings.svgFile.empty(); ++s) {
    const std::string file = OutputFileName(settings.svgFile, fileIndex, fileCount, s, count);
    written &= WriteOutput(kCommand, Text::kErrorCannotWritePicture, file,
                           RoundaboutSvg(evaluated.intersection, evaluated.results[s]));
  }
  if (!settings.htmlFile.empty()) {
    // One page per intersection, so one per input file.
    const std::string page = ScenarioFileName(settings.htmlFile, fileIndex, fileCount);
    written &= WriteOutput(
        kCommand, Text::kHtmlErrorCannotWrite, page,
        HtmlReport(evaluated.intersection, evaluated.results, PageRun(fileName, settings.paper)));
  }
  if (!written && outcome.status == kExitOk) outcome.status = kExitFailure;
}

// The evaluation of every file as a run over many files drives it.
class EvaluateCommand final : public CommandWithSettings<EvaluateSettings> {
 public:
  explicit EvaluateCommand(const EvaluateSettings* given)
      : CommandWithSettings(kCommand, kWorkerName, given) {}

  [[nodiscard]] BatchOptions Options() const override {
    BatchOptions options = CommonOptions(settings());
    options.csvFile = settings().csvFile;
    options.tableOnStandardOutput = TableOnStandardOutput(settings());
    options.summary = true;
    options.summaryMethod = settings().method;
    options.oneFilePerInput = {{"--svg", settings().svgFile},
                               {"--html", settings().htmlFile},
                               {"--report", settings().reportFile}};
    return options;
  }

  [[nodiscard]] std::vector<NamedOutput> Outputs(std::size_t fileCount) const override {
    return {{"--log", settings().logFile, false},
            {"--csv", settings().csvFile, false},
            {"--svg", settings().svgFile, true},
            {"--html", settings().htmlFile, fileCount > 1},
            {"--report", settings().reportFile, true}};
  }

  void EvaluateFile(const BatchRun& run, std::size_t file, bool afterTable,
                    FileOutcome& outcome) override {
    tool::EvaluateFile(settings(), run, file, afterTable, session_, outcome);
  }

  void WriteCsvHeader(std::ostream& out) const override { tool::WriteCsvHeader(out); }

  void WriteSettings(std::string& setup) const override {
    WriteCommonSettings(setup, settings());
    for (const std::string* text :
         {&settings().reportFile, &settings().svgFile, &settings().csvFile}) {
      AppendFrame(setup, *text);
    }
    AppendFrame(setup, std::to_string(static_cast<int>(settings().method)));
    AppendFrame(setup, settings().worksheet ? "1" : "0");
  }

  bool ReadSettings(FrameReader& setup) override {
    EvaluateSettings& settings = own();
    if (!ReadCommonSettings(setup, settings)) return false;
    for (std::string* text : {&settings.reportFile, &settings.svgFile, &settings.csvFile}) {
      if (!setup.Next(*text)) return false;
    }
    std::size_t method = 0;
    std::size_t worksheet = 0;
    if (!setup.NextNumber(method) || !setup.NextNumber(worksheet)) return false;
    settings.method = static_cast<Method>(method);
    settings.worksheet = worksheet != 0;
    return true;
  }

 private:
  EvaluationSession session_;
};

}  // namespace

int RunEvaluate(const EvaluateSettings& settings) {
  EvaluateCommand command(&settings);
  return RunBatch(command);
}

WorkerCommand EvaluateWorkerCommand() {
  return {kWorkerName, [] { return std::unique_ptr<BatchCommand>(new EvaluateCommand(nullptr)); }};
}

}  // namespace gyrocap::tool
