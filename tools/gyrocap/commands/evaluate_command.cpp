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
#include "commands/scenario_runs.h"
#include "host/host_records.h"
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

int Fail(int status, const std::string& message) { return tool::Fail(kCommand, status, message); }

// What one process keeps for the whole run: the library, loaded at the
// first file that needs it and kept as a host keeps it, and the run log
// without --log, one for every file.
struct EvaluationSession {
  std::unique_ptr<EvaluationLibrary> library;
  std::optional<TemporaryLog> temporaryLog;
  // In a worker with --log: the worker's own log stands in for the run's,
  // and each file's lines are handed back to be appended to it in order.
  bool relayLog = false;
  // In a worker: what the run read from standard input, for a file "-".
  std::optional<std::string> standardInput;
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
  app.add_flag("--jsonl", settings.jsonLines,
               "write the results as JSON Lines instead: one line per file, "
               "{\"file\": ..., \"results\": ...}, as each file is evaluated")
      ->excludes(json);
  app.add_option("--files-from", settings.fileList,
                 "evaluate the files listed in this file too, one path a line, after any FILE "
                 "given; - reads the list from standard input");
  app.add_option("--jobs", settings.jobs,
                 "evaluate the files in N worker processes at once, 0 for one per processor; "
                 "the output is the same as with one, in the files' order")
      ->check(CLI::Range(0, 1024))
      ->capture_default_str();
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

// The run's list of input files and how its outputs are written.
struct BatchRun {
  const EvaluateSettings& settings;
  const std::vector<std::string>& files;
  // A document a file, each in the array's element form ({"file", "results"}).
  [[nodiscard]] bool jsonPerFile() const {
    return settings.jsonLines || (settings.json && files.size() > 1);
  }
  [[nodiscard]] bool anyJson() const { return settings.json || settings.jsonLines; }
  [[nodiscard]] bool summary() const {
    return !anyJson() && files.size() > 1 && TableOnStandardOutput(settings);
  }
};

std::string JsonText(const BatchRun& batch, const nlohmann::ordered_json& document) {
  return batch.settings.jsonLines ? document.dump() : document.dump(2);
}

// Reads input file `fileIndex` with the command line's overrides; standard
// input from the run's copy of it in a worker.
int ReadInput(const BatchRun& batch, std::size_t fileIndex, EvaluationSession& session,
              IntersectionInput& intersection) {
  const EvaluateSettings& settings = batch.settings;
  const std::string& fileName = batch.files[fileIndex];
  if (fileName != kStandardInput || !session.standardInput) {
    return ReadCommandInput(kCommand, fileName, settings.leftHand, settings.logFile, intersection);
  }
  // Standard input is read once: a later "-" finds it at its end, as in one process.
  const auto first = std::find(batch.files.begin(), batch.files.end(), kStandardInput);
  const bool isFirst = static_cast<std::size_t>(first - batch.files.begin()) == fileIndex;
  std::istringstream text(isFirst ? *session.standardInput : std::string());
  std::streambuf* own = std::cin.rdbuf(text.rdbuf());
  const int status =
      ReadCommandInput(kCommand, fileName, settings.leftHand, settings.logFile, intersection);
  std::cin.rdbuf(own);
  return status;
}

// Reads input file `fileIndex` and evaluates every scenario of it into
// `evaluated`: the file's exit status so far (the files it writes follow).
int EvaluateIntersection(const BatchRun& batch, std::size_t fileIndex, EvaluationSession& session,
                         EvaluatedFile& evaluated, FileOutcome& outcome) {
  const EvaluateSettings& settings = batch.settings;
  const std::size_t fileCount = batch.files.size();
  IntersectionInput& intersection = evaluated.intersection;
  if (const int status = ReadInput(batch, fileIndex, session, intersection); status != kExitOk) {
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
    const bool ownLog = settings.logFile.empty() || session.relayLog;
    if (ownLog && !session.temporaryLog) session.temporaryLog.emplace();
    if (ownLog) session.temporaryLog->TrimWhenLarge();
    RunSettings run;
    run.logPath = ownLog ? session.temporaryLog->path() : settings.logFile;
    run.warningLevel = static_cast<std::uint8_t>(settings.warningLevel);
    run.writeReport = !settings.reportFile.empty();
    const bool relay = session.relayLog && !run.logPath.empty();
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
void EvaluateFile(const BatchRun& batch, std::size_t fileIndex, bool afterTable,
                  EvaluationSession& session, FileOutcome& outcome) {
  const EvaluateSettings& settings = batch.settings;
  const std::size_t fileCount = batch.files.size();
  const std::string& fileName = batch.files[fileIndex];
  EvaluatedFile evaluated;
  evaluated.fileName = fileName;
  outcome.status = EvaluateIntersection(batch, fileIndex, session, evaluated, outcome);
  outcome.evaluated = evaluated.evaluated;
  if (batch.jsonPerFile()) {
    nlohmann::ordered_json results = nullptr;
    if (evaluated.evaluated) results = JsonDocument(evaluated.intersection, evaluated.results);
    outcome.json = JsonText(batch, {{"file", fileName}, {"results", std::move(results)}});
  } else if (settings.json && evaluated.evaluated) {
    outcome.json = JsonText(batch, JsonDocument(evaluated.intersection, evaluated.results));
  }
  if (!evaluated.evaluated) return;
  if (!batch.anyJson() && TableOnStandardOutput(settings)) {
    if (afterTable) std::cout << '\n';
    WriteTable(std::cout, evaluated.intersection, evaluated.results);
    outcome.tableShown = true;
  }
  if (!settings.csvFile.empty()) {
    std::ostringstream rows;
    WriteCsvRows(rows, evaluated);
    outcome.csv = rows.str();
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

// The files the run may write, for the checks before it starts.
std::vector<NamedOutput> EvaluateOutputs(const EvaluateSettings& settings, std::size_t fileCount) {
  const bool severalFiles = fileCount > 1;
  return {{"--log", settings.logFile, false},
          {"--csv", settings.csvFile, false},
          {"--svg", settings.svgFile, true},
          {"--html", settings.htmlFile, severalFiles},
          {"--report", settings.reportFile, true}};
}

// The outputs that gather every file's part, written as each file comes in
// input order: the JSON array or lines, the CSV rows, the summary's rows.
class BatchOutputs {
 public:
  explicit BatchOutputs(const BatchRun& batch) : batch_(batch) {}

  [[nodiscard]] bool anyEvaluated() const { return anyEvaluated_; }

  void Add(const std::string& fileName, const FileOutcome& outcome) {
    const EvaluateSettings& settings = batch_.settings;
    if (!outcome.json.empty()) WriteJson(outcome.json);
    if (outcome.evaluated && !settings.csvFile.empty()) {
      if (!anyEvaluated_) {
        csvOpened_ = csv_.Open(settings.csvFile, csvProblem_);
        std::ostringstream header;
        WriteCsvHeader(header);
        csv_.Write(header.str());
      }
      csv_.Write(outcome.csv);
    }
    if (batch_.summary()) {
      if (outcome.evaluated) {
        summary_.AddRows(outcome.summary);
      } else {
        summary_.AddFailedFile(fileName);
      }
    }
    anyEvaluated_ = anyEvaluated_ || outcome.evaluated;
  }

  // The end of the JSON array, the summary, the CSV file moved into place;
  // the run's exit status.
  int Finish(int status) {
    const EvaluateSettings& settings = batch_.settings;
    if (settings.json && batch_.files.size() > 1 && jsonStarted_) std::cout << "\n]\n";
    if (batch_.summary()) {
      std::cout << '\n';
      summary_.Write(std::cout, batch_.files.size(), settings.method);
    }
    std::cout.flush();
    // A run that evaluated nothing leaves the CSV file as it was.
    if (!settings.csvFile.empty() && anyEvaluated_) {
      if (!csvOpened_ || !csv_.Finish(csvProblem_)) {
        Fail(kExitFailure, Say(Text::kErrorCannotWriteCsv, {settings.csvFile, csvProblem_}));
        if (status == kExitOk) status = kExitFailure;
      }
    }
    return status;
  }

 private:
  // One file's document: as it is for one file, one line of JSON Lines, or
  // an element of the array, which is indented one level more.
  void WriteJson(const std::string& text) {
    if (batch_.settings.jsonLines || batch_.files.size() == 1) {
      std::cout << text << '\n';
      return;
    }
    std::cout << (jsonStarted_ ? ",\n  " : "[\n  ");
    jsonStarted_ = true;
    std::size_t start = 0;
    for (std::size_t lineBreak; (lineBreak = text.find('\n', start)) != std::string::npos;
         start = lineBreak + 1) {
      std::cout.write(text.data() + start, static_cast<std::streamsize>(lineBreak + 1 - start));
      std::cout << "  ";
    }
    std::cout.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
  }

  const BatchRun& batch_;
  bool anyEvaluated_ = false;
  bool jsonStarted_ = false;
  OutputFile csv_;
  bool csvOpened_ = false;
  std::string csvProblem_;
  SummaryTable summary_;
};

// The status of a run after one more file: bad input outweighs a file that
// could not be written.
int WithFileStatus(int status, int fileStatus) {
  return fileStatus != kExitOk && status != kExitBadInput ? fileStatus : status;
}

// The input files: those on the command line, then those of --files-from.
// kExitOk, or kExitBadInput after saying why not.
int GatherInputFiles(const EvaluateSettings& settings, std::vector<std::string>& files) {
  files = settings.inputFiles;
  if (settings.fileList.empty()) return kExitOk;
  std::vector<std::string> listed;
  try {
    listed = ReadFileList(settings.fileList);
  } catch (const InputError& error) {
    return Fail(kExitBadInput, error.what());
  }
  if (listed.empty())
    return Fail(kExitBadInput, Say(Text::kErrorFileListEmpty, {settings.fileList}));
  // Moved, not copied, and no room kept for more: a run over many files
  // holds their names for its whole length.
  files.insert(files.end(), std::make_move_iterator(listed.begin()),
               std::make_move_iterator(listed.end()));
  listed = {};
  files.shrink_to_fit();
  if (settings.fileList == kStandardInput &&
      std::find(files.begin(), files.end(), kStandardInput) != files.end()) {
    return Fail(kExitBadInput, Say(Text::kErrorStandardInputTwice));
  }
  return kExitOk;
}

// The settings and the files, as a worker receives them.
std::string WorkerSetup(const EvaluateSettings& settings, const std::vector<std::string>& files,
                        const std::string& standardInput) {
  std::string setup;
  for (const std::string* text : {&settings.logFile, &settings.reportFile, &settings.svgFile,
                                  &settings.htmlFile, &settings.csvFile}) {
    AppendFrame(setup, *text);
  }
  for (const int number : {settings.json ? 1 : 0, settings.jsonLines ? 1 : 0, settings.warningLevel,
                           settings.leftHand ? 1 : 0, static_cast<int>(settings.paper),
                           static_cast<int>(settings.method)}) {
    AppendFrame(setup, std::to_string(number));
  }
  AppendFrame(setup, standardInput);
  AppendFrame(setup, std::to_string(files.size()));
  for (const std::string& file : files) AppendFrame(setup, file);
  return setup;
}

// The same read back; false when the setup is cut short.
bool ReadWorkerSetup(FrameReader& setup, EvaluateSettings& settings,
                     std::vector<std::string>& files, std::string& standardInput) {
  for (std::string* text : {&settings.logFile, &settings.reportFile, &settings.svgFile,
                            &settings.htmlFile, &settings.csvFile}) {
    if (!setup.Next(*text)) return false;
  }
  std::size_t numbers[6];
  for (std::size_t& number : numbers) {
    if (!setup.NextNumber(number)) return false;
  }
  settings.json = numbers[0] != 0;
  settings.jsonLines = numbers[1] != 0;
  settings.warningLevel = static_cast<int>(numbers[2]);
  settings.leftHand = numbers[3] != 0;
  settings.paper = static_cast<Paper>(numbers[4]);
  settings.method = static_cast<Method>(numbers[5]);
  std::size_t count = 0;
  if (!setup.Next(standardInput) || !setup.NextNumber(count)) return false;
  files.resize(count);
  for (std::string& file : files) {
    if (!setup.Next(file)) return false;
  }
  return true;
}

// With --log, each file's lines from a worker, appended in the files' order.
bool AppendToLog(const std::string& logFile, const std::string& lines) {
  if (lines.empty()) return true;
  std::FILE* log = std::fopen(logFile.c_str(), "ab");
  if (log == nullptr) return false;
  const bool written = std::fwrite(lines.data(), 1, lines.size(), log) == lines.size();
  return std::fclose(log) == 0 && written;
}

// The files on `jobs` workers: each file's messages and table as a worker
// wrote them, then its part of the gathered outputs.
int EvaluateOnWorkers(const BatchRun& batch, std::size_t jobs, BatchOutputs& outputs) {
  const EvaluateSettings& settings = batch.settings;
  std::string standardInput;
  if (std::find(batch.files.begin(), batch.files.end(), kStandardInput) != batch.files.end()) {
    std::ostringstream text;
    text << std::cin.rdbuf();
    standardInput = text.str();
  }
  int status = kExitOk;
  bool logWritten = true;
  std::string problem;
  const WorkersEnd end = RunOnWorkers(
      jobs, batch.files.size(), WorkerSetup(settings, batch.files, standardInput),
      [&](std::size_t f, FileOutcome& outcome) {
        std::cerr << outcome.err;
        std::cerr.flush();
        if (outcome.tableShown && outputs.anyEvaluated()) std::cout << '\n';
        std::cout << outcome.out;
        if (logWritten && !AppendToLog(settings.logFile, outcome.log)) {
          logWritten = false;
          Fail(kExitFailure, Say(Text::kErrorCannotAppendLog, {settings.logFile}));
          outcome.status = WithFileStatus(outcome.status, kExitFailure);
        }
        outputs.Add(batch.files[f], outcome);
        status = WithFileStatus(status, outcome.status);
      },
      problem);
  switch (end) {
    case WorkersEnd::kDone:
      return status;
    case WorkersEnd::kCannotStart:
      return Fail(kExitFailure, Say(Text::kErrorCannotStartWorker, {problem}));
    case WorkersEnd::kWorkerEnded:
      return Fail(kExitFailure, Say(Text::kErrorWorkerEnded));
  }
  return kExitFailure;
}

}  // namespace

int RunEvaluate(const EvaluateSettings& settings) {
  PrepareStandardOutput();
  std::vector<std::string> files;
  if (const int status = GatherInputFiles(settings, files); status != kExitOk) return status;
  const std::size_t fileCount = files.size();
  // The list is an input too; no copy of a long list of files for that.
  if (!settings.fileList.empty()) files.push_back(settings.fileList);
  const int checked =
      CheckRunFiles(kCommand, files, EvaluateOutputs(settings, fileCount),
                    settings.json ? "--json" : (settings.jsonLines ? "--jsonl" : ""));
  if (!settings.fileList.empty()) files.pop_back();
  if (checked != kExitOk) return checked;
  if (const int status = RefuseNumberedStandardOutput(kCommand,
                                                      {{"--svg", settings.svgFile},
                                                       {"--html", settings.htmlFile},
                                                       {"--report", settings.reportFile}},
                                                      fileCount);
      status != kExitOk) {
    return status;
  }
  const BatchRun batch{settings, files};
  BatchOutputs outputs(batch);
  const std::size_t jobs =
      std::min<std::size_t>(settings.jobs == 0 ? ProcessorCount() : settings.jobs, fileCount);
  int status = kExitOk;
  if (jobs > 1) {
    status = EvaluateOnWorkers(batch, jobs, outputs);
  } else {
    EvaluationSession session;
    for (std::size_t f = 0; f < fileCount; ++f) {
      FileOutcome outcome;
      EvaluateFile(batch, f, outputs.anyEvaluated(), session, outcome);
      outputs.Add(files[f], outcome);
      status = WithFileStatus(status, outcome.status);
    }
  }
  status = outputs.Finish(status);
  return FinishRun(kCommand, status);
}

int RunEvaluateWorker() {
  EvaluateSettings settings;
  std::vector<std::string> files;
  std::string standardInput;
  std::optional<BatchRun> batch;
  EvaluationSession session;
  return ServeAsWorker(
      [&](FrameReader& setup) -> std::size_t {
        if (!ReadWorkerSetup(setup, settings, files, standardInput)) return 0;
        batch.emplace(BatchRun{settings, files});
        session.relayLog = !settings.logFile.empty();
        session.standardInput = standardInput;
        return files.size();
      },
      [&](std::size_t f) {
        FileOutcome outcome;
        EvaluateFile(*batch, f, false, session, outcome);
        return outcome;
      });
}

}  // namespace gyrocap::tool
