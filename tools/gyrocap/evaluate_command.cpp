#include "evaluate_command.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <vector>

#include "host_records.h"
#include "input.h"
#include "output.h"
#include "platform_host.h"
#include "results.h"

namespace gyrocap::tool {
namespace {

// The report writer's output file, when the host names one.
constexpr char kReportVariable[] = "GYROCAP_REPORT";
// The record's log path field holds 255 bytes and the terminating zero.
constexpr std::size_t kMaxLogPath = 255;

// Without --log the run still needs a log: the library shows its warnings in
// the status window only while one is open. This one is removed afterwards.
class TemporaryLog {
 public:
  TemporaryLog() {
    std::random_device random;
    char name[32];
    std::snprintf(name, sizeof name, "gyrocap-%08x.log", static_cast<unsigned>(random()));
    path_ = TemporaryFolder() + name;
    if (path_.size() > kMaxLogPath) path_.clear();
  }
  ~TemporaryLog() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TemporaryLog(const TemporaryLog&) = delete;
  TemporaryLog& operator=(const TemporaryLog&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The report of scenario s: FILE itself for a single scenario, else FILE with
// "-<s+1>" before its extension.
std::string ReportFileName(const std::string& file, std::size_t scenario, std::size_t count) {
  if (count == 1) return file;
  const std::size_t separator = file.find_last_of("/\\");
  const std::size_t dot = file.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && (separator == std::string::npos || dot > separator + 1);
  const std::string suffix = "-" + std::to_string(scenario + 1);
  return hasExtension ? file.substr(0, dot) + suffix + file.substr(dot) : file + suffix;
}

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

int Fail(int status, const std::string& message) {
  std::cerr << "gyrocap: " << message << '\n';
  return status;
}

}  // namespace

void AddEvaluateOptions(CLI::App& app, EvaluateSettings& settings) {
  app.add_option("FILE", settings.inputFile, "the intersection, a JSON file (docs/input-format.md)")
      ->required();
  app.add_flag("--json", settings.json, "write the results as JSON instead of a table");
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
}

int RunEvaluate(const EvaluateSettings& settings) {
  PrepareStandardOutput();
  IntersectionInput intersection;
  try {
    intersection = ReadIntersectionFile(settings.inputFile);
  } catch (const InputError& error) {
    return Fail(kExitBadInput, error.what());
  }
  if (settings.leftHand) intersection.leftHandTraffic = true;
  if (settings.logFile.size() > kMaxLogPath) {
    return Fail(kExitBadInput, "--log: the path is " + std::to_string(settings.logFile.size()) +
                                   " bytes long; expected at most 255");
  }
  // The library gives no word when it cannot open its log; the tool does.
  if (!settings.logFile.empty()) {
    std::FILE* log = std::fopen(settings.logFile.c_str(), "a");
    if (log == nullptr) {
      return Fail(kExitBadInput, "--log: " + settings.logFile +
                                     " cannot be opened for appending; expected a writable file");
    }
    std::fclose(log);
  }

  TemporaryLog temporaryLog;
  RunSettings run;
  run.logPath = settings.logFile.empty() ? temporaryLog.path() : settings.logFile;
  run.warningLevel = static_cast<std::uint8_t>(settings.warningLevel);
  run.writeReport = !settings.reportFile.empty();
  HostRecords records(intersection, run);

  const std::string libraryPath = ExecutableFolder() + kLibraryFileName;
  std::string loadError;
  const std::unique_ptr<EvaluationLibrary> library =
      EvaluationLibrary::Load(libraryPath, loadError);
  if (!library) return Fail(kExitFailure, "cannot load " + libraryPath + ": " + loadError);

  std::vector<ScenarioResult> results;
  std::vector<std::string> missingReports;
  const std::size_t count = intersection.scenarios.size();
  for (std::size_t s = 0; s < count; ++s) {
    std::string reportFile;
    if (run.writeReport) {
      reportFile = ReportFileName(settings.reportFile, s, count);
      std::remove(reportFile.c_str());
      SetEnvironmentValue(kReportVariable, reportFile.c_str());
    }
    std::uint8_t tally = 0;
    library->Evaluate(records.record(), records.options(), static_cast<std::int32_t>(s), &tally);
    results.push_back(
        ReadResults(records.View(static_cast<std::uint8_t>(s)), intersection, s, tally));
    if (run.writeReport && !FileExists(reportFile)) missingReports.push_back(reportFile);
  }

  if (settings.json) {
    WriteJson(std::cout, intersection, results);
  } else {
    WriteTable(std::cout, intersection, results);
  }
  std::cout.flush();
  for (const std::string& file : missingReports) {
    Fail(kExitFailure, "the report writer wrote no report " + file);
  }
  return missingReports.empty() ? kExitOk : kExitFailure;
}

}  // namespace gyrocap::tool
