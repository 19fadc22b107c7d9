// What the tool's commands share: exit statuses, the error line, reading the
// intersection file with the command line's overrides, loading the library.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_records.h"
#include "host/output_files.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/file_list.h"
#include "input/input.h"
#include "messages/texts.h"
#include "page/html_report.h"
#include "results/results.h"

namespace gyrocap::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

// Writes "<command>: <message>" to standard error and returns `status`.
int Fail(std::string_view command, int status, const std::string& message);

// The run's files, checked before any input is read: no output may be an
// input or another output, and at most one output may go to standard
// output, which `standardOutput` (the table, or "--json") takes when no
// output is "-". kExitOk, or kExitBadInput after saying why.
int CheckRunFiles(std::string_view command, const PathList& inputs,
                  const std::vector<NamedOutput>& outputs, const std::string& standardOutput);

// Refuses "-" for any of `outputs` when the run writes `count` files of it
// (one per scenario or per input file), since standard output takes one.
// kExitOk, or kExitBadInput after saying which.
int RefuseNumberedStandardOutput(std::string_view command, const std::vector<NamedOutput>& outputs,
                                 std::size_t count);

// Writes `text` whole into `path` ("-": standard output); false after
// saying `cannotWrite` with the path and the system's reason.
bool WriteOutput(std::string_view command, Text cannotWrite, const std::string& path,
                 std::string_view text);

// Says when standard output lost anything written to it; the run's exit
// status, which that failure makes 1 unless it was worse.
int FinishRun(std::string_view command, int status);

// Says, once for a file, when some of the library's warnings were lost.
// False then.
bool WarningsKnown(std::string_view command, const std::vector<ScenarioResult>& results,
                   const std::string& logPath);

// Reads `inputFile` into `intersection`, lets --left-hand override its
// traffic side and checks the --log file. kExitOk, or the exit status after
// the problem has been said.
int ReadCommandInput(std::string_view command, const std::string& inputFile, bool leftHand,
                     const std::string& logFile, IntersectionInput& intersection);

// Runs `runFile` on each of `fileCount` input files in order, each as a run
// of its own: a bad one is said and the rest still run. The exit status of
// the whole run: bad input outweighs a file that could not be written.
int RunEachFile(std::size_t fileCount, const std::function<int(std::size_t file)>& runFile);

// The run of the scenarios as given: its log in --log FILE, or else in
// `temporaryLog`, with the warnings of --warning-level.
RunSettings GivenRun(const std::string& logFile, int warningLevel,
                     const TemporaryLog& temporaryLog);

// Writes each warning line of the library to standard error, with the
// scenario and the approach whose input caused it around the library's text.
void ShowLibraryWarnings(const ScenarioResult& result);

// --html FILE and --paper, the same on every command that writes a page.
// `what`: what the page holds, for --help.
void AddHtmlOptions(CLI::App& app, std::string& htmlFile, Paper& paper,
                    const std::string& what = "every scenario with its picture");
// What the page says of this run: the input file, today, the library's version.
HtmlReportRun PageRun(const std::string& inputFile, Paper paper);

// The library from the tool's own folder, as a host loads it; null after
// saying why it could not be loaded.
std::unique_ptr<EvaluationLibrary> LoadLibraryBesideTool(std::string_view command);

}  // namespace gyrocap::tool
