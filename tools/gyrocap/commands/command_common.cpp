/*
 * Holds the steps that the subcommands share, from checking the run's file names and reading an
 * intersection to choosing the final exit status. Errors go through Fail, which prints one line
 * and hands the given status back, so a caller can return it directly or drop it where the result
 * is a bool or a pointer. Nothing here ends the process: the caller decides whether to go on. The
 * functions keep no state between calls, so logs, settings and the loaded library belong to the
 * caller.
 */
#include "commands/command_common.h"

#include <cstdint>
#include <iostream>
#include <map>

#include "host/run_files.h"
#include "messages/texts.h"

namespace gyrocap::tool {

int Fail(std::string_view command, int status, const std::string& message) {
  std::cerr << command << ": " << message << '\n';
  return status;
}

int CheckRunFiles(std::string_view command, const PathList& inputs,
                  const std::vector<NamedOutput>& outputs, const std::string& standardOutput) {
  std::vector<std::string> toStandardOutput;
  for (const NamedOutput& output : outputs) {
    if (output.path == kStandardOutput) toStandardOutput.push_back(output.option + " -");
  }
  // The default taker of standard output matters only against exactly one "-": with none it has
  // the stream to itself, and two already clash. With --csv - and "--json" as `standardOutput`,
  // the message names "--csv -" and "--json".
  if (toStandardOutput.size() == 1 && !standardOutput.empty()) {
    toStandardOutput.push_back(standardOutput);
  }
  if (toStandardOutput.size() > 1) {
    return Fail(command, kExitBadInput,
                Say(Text::kErrorStandardOutputTwice, {toStandardOutput[0], toStandardOutput[1]}));
  }
  if (const std::string clash = FindFileClash(inputs, outputs); !clash.empty()) {
    return Fail(command, kExitBadInput, clash);
  }
  return kExitOk;
}

int RefuseNumberedStandardOutput(std::string_view command, const std::vector<NamedOutput>& outputs,
                                 std::size_t count) {
  // One file or none needs no number, so "-" is still allowed then.
  if (count <= 1) return kExitOk;
  for (const NamedOutput& output : outputs) {
    if (output.path == kStandardOutput) {
      return Fail(command, kExitBadInput,
                  Say(Text::kErrorStandardOutputNumbered, {output.option, std::to_string(count)}));
    }
  }
  return kExitOk;
}

bool WriteOutput(std::string_view command, Text cannotWrite, const std::string& path,
                 std::string_view text) {
  std::string reason;
  if (WriteWholeFile(path, text, reason)) return true;
  // Fail's status is dropped here; the caller turns false into its own exit status.
  Fail(command, kExitFailure, Say(cannotWrite, {path, reason}));
  return false;
}

int FinishRun(std::string_view command, int status) {
  if (FinishStandardOutput()) return status;
  Fail(command, kExitFailure, Say(Text::kErrorCannotWriteStandardOutput));
  // Status 0 becomes 1, while 1 and 2 stay as they are, so a bad input still shows as 2.
  return status == kExitOk ? kExitFailure : status;
}

bool WarningsKnown(std::string_view command, const std::vector<ScenarioResult>& results,
                   const std::string& logPath) {
  for (const ScenarioResult& result : results) {
    if (!result.warningsKnown) {
      // Returning at the first such result keeps it to one message, however many scenarios lost
      // warnings.
      Fail(command, kExitFailure, Say(Text::kErrorWarningsUnknown, {logPath}));
      return false;
    }
  }
  return true;
}

int ReadCommandInput(std::string_view command, const std::string& inputFile, bool leftHand,
                     const std::string& logFile, IntersectionInput& intersection) {
  try {
    intersection = ReadIntersectionFile(inputFile);
  } catch (const InputError& error) {
    return Fail(command, kExitBadInput, error.what());
  }
  // Must follow the read, which replaces the whole `intersection`. Without the flag the side read
  // from the file stands; the flag can't switch it to right-hand.
  if (leftHand) intersection.leftHandTraffic = true;
  if (const std::string problem = LogFileProblem(logFile); !problem.empty()) {
    return Fail(command, kExitBadInput, problem);
  }
  return kExitOk;
}

int RunEachFile(std::size_t fileCount, const std::function<int(std::size_t file)>& runFile) {
  int status = kExitOk;
  for (std::size_t f = 0; f < fileCount; ++f) {
    const int fileStatus = runFile(f);
    // Once the status is 2, nothing replaces it. Files ending 1, 2, 0 give 2, and so do 2, 1;
    // files ending 0, 1, 0 give 1. No files at all give 0.
    if (fileStatus != kExitOk && status != kExitBadInput) status = fileStatus;
  }
  return status;
}

RunSettings GivenRun(const std::string& logFile, int warningLevel,
                     const TemporaryLog& temporaryLog) {
  RunSettings run;
  run.logPath = logFile.empty() ? temporaryLog.path() : logFile;
  // The cast keeps only the low eight bits, so the level must already be within 0 to 255, as the
  // option's range check ensures; 256 would turn into 0.
  run.warningLevel = static_cast<std::uint8_t>(warningLevel);
  return run;
}

namespace {

// What caused a warning, for people: "lane coding", in the chosen language.
std::string WarningCauseText(WarningCause cause) {
  switch (cause) {
    case WarningCause::kUnknown:
      return "";
    case WarningCause::kAnalysisPeriod:
      return Say(Text::kWarningCauseAnalysisPeriod);
    case WarningCause::kLaneCoding:
      return Say(Text::kWarningCauseLaneCoding);
    case WarningCause::kEntryLanes:
      return Say(Text::kWarningCauseEntryLanes);
  }
  // Reached only by a value outside the enumerators; like kUnknown it gives an empty text, which
  // ShowLibraryWarnings leaves out.
  return "";
}

}  // namespace

void ShowLibraryWarnings(const ScenarioResult& result) {
  // Standard error writes at once: one write for all the lines.
  std::string lines;
  for (const LibraryWarning& warning : result.warningLines) {
    std::string context = Say(Text::kWarningScenario, {result.name});
    // Approach 0 is a real index, so only a negative one leaves the name out.
    if (warning.approach >= 0) context += ", " + ApproachName(warning.approach);
    if (const std::string cause = WarningCauseText(warning.cause); !cause.empty()) {
      context += " " + cause;
    }
    lines += "[" + context + "] " + warning.text + '\n';
  }
  std::cerr << lines;
  std::cerr.flush();
}

void AddHtmlOptions(CLI::App& app, std::string& htmlFile, Paper& paper, const std::string& what) {
  app.add_option("--html", htmlFile,
                 "write the results as one self-contained HTML page in this file, " + what +
                     ", ready to print (docs/command-line.md)");
  // By name only: a transformer to the enum would also take its numbers
  // ("--paper 1") and print them in the help.
  app.add_option_function<std::string>(
         "--paper",
         [&paper](const std::string& name) {
           // The check below accepts any case but leaves the name as typed, hence the lowering:
           // "LETTER" gives Letter. Only the two names get this far, so the rest is A4. The
           // default_str below is help text only; without --paper the caller's own value of
           // `paper` stays.
           paper = CLI::detail::to_lower(name) == "letter" ? Paper::Letter : Paper::A4;
         },
         "the paper the --html page prints on: A4 or Letter")
      ->check(CLI::IsMember({"A4", "Letter"}, CLI::ignore_case))
      ->default_str("A4");
}

HtmlReportRun PageRun(const std::string& inputFile, Paper paper) {
  HtmlReportRun run;
  run.inputFile = inputFile == kStandardInput ? kStandardInputName : inputFile;
  run.date = RunDate();
  run.libraryVersion = GYROCAP_VERSION;
  run.paper = paper;
  return run;
}

std::unique_ptr<EvaluationLibrary> LoadLibraryBesideTool(std::string_view command) {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) Fail(command, kExitFailure, Say(Text::kErrorNoOwnFolder, {kLibraryFileName}));
  // Joined without adding a separator, so the folder has to end with one.
  const std::string libraryPath = folder + kLibraryFileName;
  std::string loadError;
  std::unique_ptr<EvaluationLibrary> library = EvaluationLibrary::Load(libraryPath, loadError);
  if (!library) Fail(command, kExitFailure, Say(Text::kErrorCannotLoad, {libraryPath, loadError}));
  return library;
}

}  // namespace gyrocap::tool
