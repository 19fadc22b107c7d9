#include "commands/command_common.h"

#include <iostream>

#include "host/run_files.h"
#include "messages/texts.h"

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
  if (!library) Fail(command, kExitFailure, Say(Text::kErrorCannotLoad, {libraryPath, loadError}));
  return library;
}

}  // namespace gyrocap::tool
