#include "commands/page_command.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_common.h"
#include "commands/evaluate_command.h"
#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/run_files.h"
#include "input/input.h"
#include "output/output.h"
#include "output/reserve_output.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/roundabout_svg.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

using nlohmann::ordered_json;

// How the page's file is named in messages, as the command line names its FILE.
constexpr char kPageFileName[] = "intersection.json";
// Where the page's run options are placed in messages.
constexpr char kOptionsPlace[] = "(options)";

struct PageOptions {
  int warningLevel = EvaluateSettings{}.warningLevel;
  bool leftHand = false;
};

ordered_json ErrorItem(const std::string& path, const std::string& message) {
  return ordered_json{{"path", path}, {"message", message}};
}

// The options, or an error for the first one at fault.
bool ReadOptions(const std::string& text, PageOptions& options, ordered_json& errors) {
  if (text.empty()) return true;
  const ordered_json document = ordered_json::parse(text, nullptr, false);
  if (!document.is_object()) {
    errors.push_back(ErrorItem(kOptionsPlace, "expected a JSON object of run options"));
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    const std::string place = std::string(kOptionsPlace) + "." + key;
    if (key == "warning_level") {
      if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
          value.get<std::int64_t>() > 255) {
        errors.push_back(
            ErrorItem(place, value.dump() + "; expected a whole number from 0 to 255"));
        return false;
      }
      options.warningLevel = value.get<int>();
    } else if (key == "left_hand") {
      if (!value.is_boolean()) {
        errors.push_back(ErrorItem(place, value.dump() + "; expected true or false"));
        return false;
      }
      options.leftHand = value.get<bool>();
    } else {
      errors.push_back(ErrorItem(place, "unknown option; expected warning_level or left_hand"));
      return false;
    }
  }
  return true;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The log's bytes are the library's 8-bit characters; JSON carries them as
// the Unicode characters of the same numbers, which the page gets back byte
// for byte with charCodeAt.
std::string Latin1AsUtf8(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// The library linked into the page's module, found once.
EvaluationLibrary& PageLibrary() {
  static const std::unique_ptr<EvaluationLibrary> library = LoadLibraryBesideTool("gyrocap");
  return *library;
}

std::string Evaluated(const IntersectionInput& intersection, const PageOptions& options) {
  EvaluationLibrary& library = PageLibrary();
  TemporaryLog log;
  RunSettings run;
  run.logPath = log.path();
  run.warningLevel = static_cast<std::uint8_t>(options.warningLevel);
  const std::vector<ScenarioResult> results = EvaluateScenarios(library, intersection, run);

  std::ostringstream json;
  WriteJson(json, intersection, results);
  std::ostringstream table;
  WriteTable(table, intersection, results);

  // The capacity reserve as `gyrocap reserve` finds it by default; its
  // scenario as given runs without a log, as the page's own run has one.
  const GrowthSettings growth;
  RunSettings quiet;
  quiet.warningLevel = 0;
  std::vector<ScenarioReserveReport> reports;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    reports.push_back(FindScenarioReserve(library, intersection, s, growth, quiet, quiet));
  }
  std::ostringstream reserveTable;
  WriteReserveTable(reserveTable, intersection, growth, reports);

  ordered_json scenarios = ordered_json::array();
  for (std::size_t s = 0; s < results.size(); ++s) {
    scenarios.push_back(
        ordered_json{{"name", results[s].name},
                     {"roundabout_svg", RoundaboutSvg(intersection, results[s])},
                     {"reserve_svg", ReservePlotSvg(intersection, growth, reports[s])}});
  }
  ordered_json page;
  page["errors"] = ordered_json::array();
  page["json"] = json.str();
  page["table"] = table.str();
  page["reserve_table"] = reserveTable.str();
  page["scenarios"] = scenarios;
  page["log"] = Latin1AsUtf8(FileText(log.path()));
  // The HTML report, once the tool writes one: its text here, and the page
  // offers it for download.
  page["report_html"] = nullptr;
  return page.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

std::string EvaluateForPage(const std::string& intersectionJson, const std::string& optionsJson) {
  ordered_json errors = ordered_json::array();
  PageOptions options;
  IntersectionInput intersection;
  if (ReadOptions(optionsJson, options, errors)) {
    try {
      intersection = ParseIntersection(intersectionJson, kPageFileName);
      if (options.leftHand) intersection.leftHandTraffic = true;
      return Evaluated(intersection, options);
    } catch (const InputError& error) {
      errors.push_back(ErrorItem(error.path(), error.detail()));
    }
  }
  ordered_json page;
  page["errors"] = errors;
  return page.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace gyrocap::tool

const char* GyrocapPageEvaluate(const char* intersectionJson, const char* optionsJson) {
  static std::string result;
  result = gyrocap::tool::EvaluateForPage(intersectionJson != nullptr ? intersectionJson : "",
                                          optionsJson != nullptr ? optionsJson : "");
  return result.c_str();
}
