// A command over many files (the evaluation, reserve, compare): the files of
// the command line and of --files-from, checked once before any is read,
// each evaluated as a run of that file alone, in this process or shared
// among --jobs worker processes, and the outputs that gather every file's
// part written as each file comes, in input order: the JSON array or lines,
// the CSV rows, the summary's rows. The command says what one file gives;
// this runs the files.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands/batch_jobs.h"
#include "commands/command_common.h"
#include "input/file_list.h"
#include "input/input.h"
#include "methods/method_table.h"
#include "output/json_writer.h"
#include "page/html_report.h"

namespace gyrocap::tool {

// The settings every command over many files has, beside its own.
struct BatchSettings {
  std::vector<std::string> inputFiles;
  std::string fileList;  // --files-from
  bool json = false;
  bool jsonLines = false;  // --jsonl
  std::string logFile;
  int warningLevel = 1;
  bool leftHand = false;
  std::string htmlFile;
  Paper paper = Paper::A4;
  int jobs = 1;  // 0: one per processor
};

// What a command's options say of its run over many files.
struct BatchOptions {
  const std::vector<std::string>* inputFiles = nullptr;  // FILE...
  std::string fileList;                                  // --files-from; empty when none
  bool json = false;
  bool jsonLines = false;  // --jsonl
  std::string csvFile;     // empty when none
  std::string logFile;     // --log; empty when none
  int jobs = 1;            // --jobs; 0: one per processor
  // Whether the table goes to standard output (no output there instead).
  bool tableOnStandardOutput = true;
  // Whether, with several files and their tables, a summary of them follows,
  // and the method it names.
  bool summary = false;
  Method summaryMethod = DefaultMethod().id;
  // The outputs that write one file per input file, so never "-" with several.
  std::vector<NamedOutput> oneFilePerInput;
};

class BatchRun;

// The options that `settings` gives every command alike; the command adds its own.
BatchOptions CommonOptions(const BatchSettings& settings);
// `settings` for a worker, as frames, and read back in the worker; false
// when they are cut short.
void WriteCommonSettings(std::string& setup, const BatchSettings& settings);
bool ReadCommonSettings(FrameReader& setup, BatchSettings& settings);

// FILE... or --files-from LIST, at least one of them, on a subcommand that
// has both.
void RequireFiles(CLI::App& command);

// --jsonl, --files-from and --jobs, the same on every command over many
// files; `json` is the command's --json, which --jsonl excludes. `verb`
// says what the command does to a file ("evaluate"), `done` the same done
// ("evaluated").
void AddBatchOptions(CLI::App& app, CLI::Option* json, bool& jsonLines, std::string& fileList,
                     int& jobs, const std::string& verb, const std::string& done);

// A command as the run over many files drives it.
class BatchCommand {
 public:
  BatchCommand() = default;
  BatchCommand(const BatchCommand&) = delete;
  BatchCommand& operator=(const BatchCommand&) = delete;
  virtual ~BatchCommand() = default;

  // "gyrocap reserve": the start of the command's error lines.
  [[nodiscard]] virtual std::string_view Command() const = 0;
  // How a worker is told which command it serves.
  [[nodiscard]] virtual std::string_view WorkerName() const = 0;
  [[nodiscard]] virtual BatchOptions Options() const = 0;
  // The files a run over `fileCount` files writes, checked against the
  // inputs and each other before the run.
  [[nodiscard]] virtual std::vector<NamedOutput> Outputs(std::size_t fileCount) const = 0;
  // The command's own checks, after those of the files and before any file
  // is read: kExitOk, or the exit status after saying why not.
  virtual int Begin() { return kExitOk; }
  // Evaluates file `file` as a run of that file alone does: its messages to
  // standard error, its table to standard output (after an empty line when
  // `afterTable`), the files it writes itself; what it gives the gathered
  // outputs, and its exit status, into `outcome`.
  virtual void EvaluateFile(const BatchRun& run, std::size_t file, bool afterTable,
                            FileOutcome& outcome) = 0;
  // The header row of the CSV file, written before the first evaluated file's rows.
  virtual void WriteCsvHeader(std::ostream& out) const { (void)out; }
  // The settings that a worker needs, as frames (AppendFrame), and read back
  // in the worker; false when they are cut short.
  virtual void WriteSettings(std::string& setup) const = 0;
  virtual bool ReadSettings(FrameReader& setup) = 0;
};

// A command whose settings (a BatchSettings and the command's own) come
// from its command line, or in a worker (`given` null) are read from the
// setup into its own.
template <typename Settings>
class CommandWithSettings : public BatchCommand {
 public:
  CommandWithSettings(std::string_view command, std::string_view workerName, const Settings* given)
      : command_(command), workerName_(workerName), settings_(given != nullptr ? given : &own_) {}

  [[nodiscard]] std::string_view Command() const final { return command_; }
  [[nodiscard]] std::string_view WorkerName() const final { return workerName_; }

 protected:
  [[nodiscard]] const Settings& settings() const { return *settings_; }
  Settings& own() { return own_; }

 private:
  std::string_view command_;
  std::string_view workerName_;
  Settings own_;
  const Settings* settings_;
};

// The files of a run and how its outputs are written, as a command's
// evaluation of one file sees them.
class BatchRun {
 public:
  BatchRun(const BatchOptions& options, const PathList& files) : options_(options), files_(files) {}

  [[nodiscard]] const BatchOptions& options() const { return options_; }
  [[nodiscard]] std::size_t fileCount() const { return files_.size(); }
  [[nodiscard]] std::string FileName(std::size_t file) const { return std::string(files_[file]); }
  // JSON of any form: --json or --jsonl.
  [[nodiscard]] bool anyJson() const { return options_.json || options_.jsonLines; }
  // A document a file, each in the array's element form ({"file", "results"}).
  [[nodiscard]] bool jsonPerFile() const {
    return options_.jsonLines || (options_.json && fileCount() > 1);
  }
  [[nodiscard]] bool summary() const { return options_.summary && fileCount() > 1 && tables(); }
  // Whether the files' tables go to standard output.
  [[nodiscard]] bool tables() const { return !anyJson() && options_.tableOnStandardOutput; }

  // A file's results as the run writes them: as they are for one file,
  // {"file": ..., "results": ...} for each of several or on a JSON line;
  // `results` empty for a file that could not be evaluated. Empty for one
  // file without results, which writes nothing.
  [[nodiscard]] std::string JsonText(std::size_t file, const JsonWalk& results) const;

  // Reads input file `file` with the command line's overrides, as
  // ReadCommandInput does; in a worker, standard input from the run's copy of it.
  int ReadInput(std::string_view command, std::size_t file, bool leftHand,
                IntersectionInput& intersection) const;

  // In a worker with --log, the worker's files append to a log of their
  // own, whose lines for each file go back in FileOutcome::log to be
  // appended to the run's log in the files' order.
  [[nodiscard]] bool relayLog() const { return worker_ && !options_.logFile.empty(); }

  // In a worker: what the run read from standard input.
  void ServeInWorker(std::string standardInput) {
    worker_ = true;
    standardInput_ = std::move(standardInput);
  }

 private:
  const BatchOptions& options_;
  const PathList& files_;
  bool worker_ = false;
  std::optional<std::string> standardInput_;
};

// Runs `command` over its files: the run's exit status (bad input outweighs
// a file that could not be written).
int RunBatch(BatchCommand& command);

// A command a worker may be told to serve: its worker name and a new one
// whose settings the worker reads.
struct WorkerCommand {
  std::string_view workerName;
  std::unique_ptr<BatchCommand> (*make)();
};
// A worker of a run with --jobs: its work on standard input, its results on
// standard output (commands/batch_jobs.h). Its exit status.
int RunBatchWorker(const std::vector<WorkerCommand>& commands);

}  // namespace gyrocap::tool
