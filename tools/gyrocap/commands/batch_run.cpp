#include "commands/batch_run.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <utility>

#include "host/output_files.h"
#include "host/platform_workers.h"
#include "messages/texts.h"
#include "output/table.h"

namespace gyrocap::tool {

void AddBatchOptions(CLI::App& app, CLI::Option* json, bool& jsonLines, std::string& fileList,
                     int& jobs, const std::string& verb, const std::string& done) {
  app.add_flag("--jsonl", jsonLines,
               "write the results as JSON Lines instead: one line per file, "
               "{\"file\": ..., \"results\": ...}, as each file is " +
                   done)
      ->excludes(json);
  app.add_option("--files-from", fileList,
                 verb +
                     " the files listed in this file too, one path a line, after any FILE "
                     "given; - reads the list from standard input");
  app.add_option("--jobs", jobs,
                 verb +
                     " the files in N worker processes at once, 0 for one per processor; "
                     "the output is the same as with one, in the files' order")
      ->check(CLI::Range(0, 1024))
      ->capture_default_str();
}

void RequireFiles(CLI::App& command) {
  command.callback([&command] {
    if (command.get_option("FILE")->count() == 0 &&
        command.get_option("--files-from")->count() == 0) {
      throw CLI::RequiredError("FILE");
    }
  });
}

BatchOptions CommonOptions(const BatchSettings& settings) {
  BatchOptions options;
  options.inputFiles = &settings.inputFiles;
  options.fileList = settings.fileList;
  options.json = settings.json;
  options.jsonLines = settings.jsonLines;
  options.logFile = settings.logFile;
  options.jobs = settings.jobs;
  return options;
}

void WriteCommonSettings(std::string& setup, const BatchSettings& settings) {
  AppendFrame(setup, settings.logFile);
  AppendFrame(setup, settings.htmlFile);
  for (const int number : {settings.json ? 1 : 0, settings.jsonLines ? 1 : 0, settings.warningLevel,
                           settings.leftHand ? 1 : 0, static_cast<int>(settings.paper)}) {
    AppendFrame(setup, std::to_string(number));
  }
}

bool ReadCommonSettings(FrameReader& setup, BatchSettings& settings) {
  if (!setup.Next(settings.logFile) || !setup.Next(settings.htmlFile)) return false;
  std::size_t numbers[5];
  for (std::size_t& number : numbers) {
    if (!setup.NextNumber(number)) return false;
  }
  settings.json = numbers[0] != 0;
  settings.jsonLines = numbers[1] != 0;
  settings.warningLevel = static_cast<int>(numbers[2]);
  settings.leftHand = numbers[3] != 0;
  settings.paper = static_cast<Paper>(numbers[4]);
  return true;
}

std::string BatchRun::JsonText(std::size_t file, const JsonWalk& results) const {
  const bool lines = options_.jsonLines;
  std::string text;
  if (jsonPerFile()) {
    // An element of the array is indented as the whole array indents it:
    // one level in, its opening bracket too.
    if (!lines) text = "  ";
    JsonTextWriter out(text, lines ? -1 : 2, lines ? 0 : 1);
    out.BeginObject();
    out.Key("file");
    out.Text(FileName(file));
    out.Key("results");
    if (results) {
      results(out);
    } else {
      out.Null();
    }
    out.EndObject();
    return text;
  }
  if (!results) return text;
  JsonTextWriter out(text, lines ? -1 : 2);
  results(out);
  return text;
}

int BatchRun::ReadInput(std::string_view command, std::size_t file, bool leftHand,
                        IntersectionInput& intersection) const {
  const std::string fileName = FileName(file);
  if (fileName != kStandardInput || !standardInput_) {
    return ReadCommandInput(command, fileName, leftHand, options_.logFile, intersection);
  }
  // Standard input is read once: a later "-" finds it at its end, as in one process.
  const bool isFirst = files_.Find(kStandardInput) == file;
  std::istringstream text(isFirst ? *standardInput_ : std::string());
  std::streambuf* own = std::cin.rdbuf(text.rdbuf());
  const int status = ReadCommandInput(command, fileName, leftHand, options_.logFile, intersection);
  std::cin.rdbuf(own);
  return status;
}

namespace {

// The status of a run after one more file: bad input outweighs a file that
// could not be written.
int WithFileStatus(int status, int fileStatus) {
  return fileStatus != kExitOk && status != kExitBadInput ? fileStatus : status;
}

// The outputs that gather every file's part, written as each file comes in
// input order: the JSON array or lines, the CSV rows, the summary's rows.
class BatchOutputs {
 public:
  BatchOutputs(std::string_view command, const BatchCommand& batchCommand, const BatchRun& run)
      : command_(command), batchCommand_(batchCommand), run_(run) {}

  [[nodiscard]] bool tableShown() const { return tableShown_; }

  void Add(std::string_view fileName, const FileOutcome& outcome) {
    const BatchOptions& options = run_.options();
    if (!outcome.json.empty()) WriteJson(outcome.json);
    if (outcome.evaluated && !options.csvFile.empty()) {
      if (!anyEvaluated_) {
        csvOpened_ = csv_.Open(options.csvFile, csvProblem_);
        std::ostringstream header;
        batchCommand_.WriteCsvHeader(header);
        csv_.Write(header.str());
      }
      csv_.Write(outcome.csv);
    }
    if (run_.summary()) {
      if (outcome.evaluated) {
        summary_.AddRows(outcome.summary);
      } else {
        summary_.AddFailedFile(std::string(fileName));
      }
    }
    anyEvaluated_ = anyEvaluated_ || outcome.evaluated;
    tableShown_ = tableShown_ || outcome.tableShown;
  }

  // The end of the JSON array, the summary, the CSV file moved into place;
  // the run's exit status.
  int Finish(int status) {
    const BatchOptions& options = run_.options();
    if (options.json && run_.fileCount() > 1 && jsonStarted_) std::cout << "\n]\n";
    if (run_.summary()) {
      std::cout << '\n';
      summary_.Write(std::cout, run_.fileCount(), run_.options().summaryMethod);
    }
    std::cout.flush();
    // A run that evaluated nothing leaves the CSV file as it was.
    if (!options.csvFile.empty() && anyEvaluated_) {
      if (!csvOpened_ || !csv_.Finish(csvProblem_)) {
        Fail(command_, kExitFailure,
             Say(Text::kErrorCannotWriteCsv, {options.csvFile, csvProblem_}));
        if (status == kExitOk) status = kExitFailure;
      }
    }
    return status;
  }

 private:
  // One file's document: as it is for one file, one line of JSON Lines, or
  // an element of the array, already indented as dumping the whole array
  // indents it (BatchRun::JsonText).
  void WriteJson(const std::string& text) {
    if (run_.options().jsonLines || run_.fileCount() == 1) {
      std::cout << text << '\n';
      return;
    }
    std::cout << (jsonStarted_ ? ",\n" : "[\n") << text;
    jsonStarted_ = true;
  }

  std::string_view command_;
  const BatchCommand& batchCommand_;
  const BatchRun& run_;
  bool anyEvaluated_ = false;
  bool tableShown_ = false;
  bool jsonStarted_ = false;
  OutputFile csv_;
  bool csvOpened_ = false;
  std::string csvProblem_;
  SummaryTable summary_;
};

// The input files: those on the command line, then those of --files-from.
// kExitOk, or kExitBadInput after saying why not.
int GatherInputFiles(std::string_view command, const BatchOptions& options, PathList& files) {
  files = PathList(*options.inputFiles);
  if (options.fileList.empty()) return kExitOk;
  const std::size_t given = files.size();
  try {
    ReadFileList(options.fileList, files);
  } catch (const InputError& error) {
    return Fail(command, kExitBadInput, error.what());
  }
  if (files.size() == given) {
    return Fail(command, kExitBadInput, Say(Text::kErrorFileListEmpty, {options.fileList}));
  }
  if (options.fileList == kStandardInput && files.Find(kStandardInput) != files.size()) {
    return Fail(command, kExitBadInput, Say(Text::kErrorStandardInputTwice));
  }
  // The list is an input too, checked with the others and then taken off;
  // no room kept for more: a run over many files holds their names for its
  // whole length.
  files.Add(options.fileList);
  files.ShrinkToFit();
  return kExitOk;
}

// The command, its settings and the files, as a worker receives them.
std::string WorkerSetup(const BatchCommand& command, const PathList& files,
                        const std::string& standardInput) {
  std::string setup;
  AppendFrame(setup, command.WorkerName());
  command.WriteSettings(setup);
  AppendFrame(setup, standardInput);
  AppendFrame(setup, std::to_string(files.size()));
  for (std::size_t f = 0; f < files.size(); ++f) AppendFrame(setup, files[f]);
  return setup;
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
int EvaluateOnWorkers(const BatchCommand& command, const BatchRun& run, const PathList& files,
                      std::size_t jobs, BatchOutputs& outputs) {
  const BatchOptions& options = run.options();
  std::string standardInput;
  if (files.Find(kStandardInput) != files.size()) {
    std::ostringstream text;
    text << std::cin.rdbuf();
    standardInput = text.str();
  }
  int status = kExitOk;
  bool logWritten = true;
  std::string problem;
  const WorkersEnd end = RunOnWorkers(
      jobs, files.size(), WorkerSetup(command, files, standardInput),
      [&](std::size_t f, FileOutcome& outcome) {
        std::cerr << outcome.err;
        std::cerr.flush();
        if (outcome.tableShown && outputs.tableShown()) std::cout << '\n';
        std::cout << outcome.out;
        if (logWritten && !AppendToLog(options.logFile, outcome.log)) {
          logWritten = false;
          Fail(command.Command(), kExitFailure,
               Say(Text::kErrorCannotAppendLog, {options.logFile}));
          outcome.status = WithFileStatus(outcome.status, kExitFailure);
        }
        outputs.Add(files[f], outcome);
        status = WithFileStatus(status, outcome.status);
      },
      problem);
  switch (end) {
    case WorkersEnd::kDone:
      return status;
    case WorkersEnd::kCannotStart:
      return Fail(command.Command(), kExitFailure, Say(Text::kErrorCannotStartWorker, {problem}));
    case WorkersEnd::kWorkerEnded:
      return Fail(command.Command(), kExitFailure, Say(Text::kErrorWorkerEnded));
  }
  return kExitFailure;
}

// The files read back from a worker's setup; false when it is cut short.
bool ReadWorkerFiles(FrameReader& setup, std::string& standardInput, PathList& files) {
  std::size_t count = 0;
  if (!setup.Next(standardInput) || !setup.NextNumber(count)) return false;
  std::string file;
  for (std::size_t f = 0; f < count; ++f) {
    if (!setup.Next(file)) return false;
    files.Add(file);
  }
  files.ShrinkToFit();
  return true;
}

}  // namespace

int RunBatch(BatchCommand& command) {
  PrepareStandardOutput();
  const std::string_view name = command.Command();
  const BatchOptions options = command.Options();
  PathList files;
  if (const int status = GatherInputFiles(name, options, files); status != kExitOk) return status;
  const std::size_t fileCount = files.size() - (options.fileList.empty() ? 0 : 1);
  const int checked = CheckRunFiles(name, files, command.Outputs(fileCount),
                                    options.json ? "--json" : (options.jsonLines ? "--jsonl" : ""));
  if (!options.fileList.empty()) files.RemoveLast();
  if (checked != kExitOk) return checked;
  if (const int status = RefuseNumberedStandardOutput(name, options.oneFilePerInput, fileCount);
      status != kExitOk) {
    return status;
  }
  if (const int status = command.Begin(); status != kExitOk) return status;
  const BatchRun run(options, files);
  BatchOutputs outputs(name, command, run);
  const std::size_t jobs =
      std::min<std::size_t>(options.jobs == 0 ? ProcessorCount() : options.jobs, fileCount);
  int status = kExitOk;
  if (jobs > 1) {
    status = EvaluateOnWorkers(command, run, files, jobs, outputs);
  } else {
    for (std::size_t f = 0; f < fileCount; ++f) {
      FileOutcome outcome;
      command.EvaluateFile(run, f, outputs.tableShown(), outcome);
      outputs.Add(files[f], outcome);
      status = WithFileStatus(status, outcome.status);
    }
  }
  status = outputs.Finish(status);
  return FinishRun(name, status);
}

int RunBatchWorker(const std::vector<WorkerCommand>& commands) {
  std::unique_ptr<BatchCommand> command;
  BatchOptions options;
  PathList files;
  std::optional<BatchRun> run;
  return ServeAsWorker(
      [&](FrameReader& setup) -> std::size_t {
        std::string workerName;
        if (!setup.Next(workerName)) return 0;
        for (const WorkerCommand& entry : commands) {
          if (entry.workerName == workerName) command = entry.make();
        }
        if (!command || !command->ReadSettings(setup)) return 0;
        std::string standardInput;
        if (!ReadWorkerFiles(setup, standardInput, files)) return 0;
        options = command->Options();
        if (command->Begin() != kExitOk) return 0;
        run.emplace(options, files);
        run->ServeInWorker(std::move(standardInput));
        return files.size();
      },
      [&](std::size_t f) {
        FileOutcome outcome;
        command->EvaluateFile(*run, f, false, outcome);
        return outcome;
      });
}

}  // namespace gyrocap::tool
