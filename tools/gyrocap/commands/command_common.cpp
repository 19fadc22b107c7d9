#include "commands/command_common.h"

#include <iostream>

#include "host/run_files.h"

namespace gyrocap::tool {

int Fail(std::string_view command, int status, const std::string& message) {
  std::cerr << command << ": " << message << '\n';
  return status;
}

int ReadCommandInput(std::string_view command, const std::string& inputFile, bool leftHand,
                     const std::string& logFile, IntersectionInput& intersection) {
  try {
    intersection = ReadIntersectionFile(inputFile);
  } catch (const InputError& error) {
    return Fail(command, kExitBadInput, error.what());
  }
  if (leftHand) intersection.leftHandTraffic = true;
  if (const std::string problem = LogFileProblem(logFile); !problem.empty()) {
    return Fail(command, kExitBadInput, problem);
  }
  return kExitOk;
}

ScenarioResult EvaluateScenario(EvaluationLibrary& library, HostRecords& records,
                                const IntersectionInput& intersection, std::size_t scenario,
                                const std::string& logPath) {
  const std::uint64_t logStart = logPath.empty() ? 0 : FileSize(logPath);
  std::uint8_t tally = 0;
  library.Evaluate(records.record(), records.options(), static_cast<std::int32_t>(scenario),
                   &tally);
  const std::vector<std::string> lines =
      logPath.empty() ? std::vector<std::string>{} : LinesFrom(logPath, logStart);
  return ReadResults(records.View(static_cast<std::uint8_t>(scenario)), intersection, scenario,
                     tally, lines);
}

void ShowLibraryWarnings(const ScenarioResult& result) {
  for (const LibraryWarning& warning : result.warningLines) {
    std::string context = "scenario \"" + result.name + "\"";
    if (warning.approach >= 0) context += ", " + std::string(kApproachNames[warning.approach]);
    if (!warning.cause.empty()) context += " " + warning.cause;
    std::cerr << "[" << context << "] " << warning.text << '\n';
  }
  std::cerr.flush();
}

std::unique_ptr<EvaluationLibrary> LoadLibraryBesideTool(std::string_view command) {
  const std::string libraryPath = ExecutableFolder() + kLibraryFileName;
  std::string loadError;
  std::unique_ptr<EvaluationLibrary> library = EvaluationLibrary::Load(libraryPath, loadError);
  if (!library) Fail(command, kExitFailure, "cannot load " + libraryPath + ": " + loadError);
  return library;
}

}  // namespace gyrocap::tool
