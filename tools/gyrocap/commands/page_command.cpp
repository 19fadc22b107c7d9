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
#include "methods/method_table.h"
#include "output/json.h"
#include "output/table.h"
#include "page/html_report.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/roundabout_svg.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

using nlohmann::ordered_json;

// How the page's file is named in messages, as the command line names its FILE.
constexpr char kPageFileName[] = "intersection.json";
// Where the page's run options are placed in messages.
constexpr char kOptionsPlace[] = "(options)";

// The page evaluates by one method of the table, or by "compare": the two
// that `gyrocap compare` compares by default, side by side.
constexpr char kCompareName[] = "compare";

struct PageOptions {
  int warningLevel = EvaluateSettings{}.warningLevel;
  bool leftHand = false;
  const MethodAdapter* method = &DefaultMethod();  // null: compare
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
    } else if (key == "method") {
      const MethodAdapter* method =
          value.is_string() ? FindMethod(value.get<std::string>()) : nullptr;
      if (method != nullptr) {
        options.method = method;
      } else if (value == kCompareName) {
        options.method = nullptr;
      } else {
        std::string expected = value.dump() + "; expected ";
        for (const MethodAdapter& entry : MethodTable()) {
          expected += std::string("\"") + entry.name + "\", ";
        }
        expected.resize(expected.size() - 2);
        expected += std::string(" or \"") + kCompareName + "\"";
        errors.push_back(ErrorItem(place, expected));
        return false;
      }
    } else {
      errors.push_back(
          ErrorItem(place, "unknown option; expected warning_level, left_hand or method"));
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

// One method's evaluation of every scenario and each scenario's capacity
// reserve, as `gyrocap --method M` and `gyrocap reserve --method M` find them.
struct MethodRun {
  std::vector<ScenarioResult> results;
  std::vector<ScenarioReserveReport> reports;
};

MethodRun RunMethod(const MethodAdapter& adapter, const IntersectionInput& intersection,
                    const PageOptions& options, const std::string& logPath,
                    const GrowthSettings& growth) {
  EvaluationContext context;
  if (adapter.hostLibrary) context.library = &PageLibrary();
  context.given.logPath = logPath;
  context.given.warningLevel = static_cast<std::uint8_t>(options.warningLevel);
  MethodRun method;
  method.results = adapter.evaluate(context, intersection);
  // The reserve's scenario as given runs without a log, as the page's own
  // run has one.
  EvaluationContext quiet = context;
  quiet.given = EvaluationContext::QuietRun();
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    method.reports.push_back(FindScenarioReserve(adapter, quiet, intersection, s, growth));
  }
  return method;
}

// What the page shows of one method: its JSON output, its table, its
// reserve table and each scenario's pictures.
ordered_json MethodPage(const IntersectionInput& intersection, const GrowthSettings& growth,
                        const MethodRun& method) {
  std::ostringstream json;
  WriteJson(json, intersection, method.results);
  std::ostringstream table;
  WriteTable(table, intersection, method.results);
  std::ostringstream reserveTable;
  WriteReserveTable(reserveTable, intersection, growth, method.reports);
  ordered_json scenarios = ordered_json::array();
  for (std::size_t s = 0; s < method.results.size(); ++s) {
    scenarios.push_back(
        ordered_json{{"name", method.results[s].name},
                     {"roundabout_svg", RoundaboutSvg(intersection, method.results[s])},
                     {"reserve_svg", ReservePlotSvg(intersection, growth, method.reports[s])}});
  }
  ordered_json page;
  page["json"] = json.str();
  page["table"] = table.str();
  page["reserve_table"] = reserveTable.str();
  page["scenarios"] = scenarios;
  return page;
}

std::string Evaluated(const IntersectionInput& intersection, const PageOptions& options) {
  TemporaryLog log;
  // The capacity reserve as `gyrocap reserve` finds it by default.
  const GrowthSettings growth;
  const HtmlReportRun reportRun = PageRun(intersection.name, Paper::A4);
  ordered_json page;
  page["errors"] = ordered_json::array();
  if (options.method == nullptr) {
    const MethodPair methods = *ParseMethodPair(kDefaultComparedMethods);
    const MethodRun first = RunMethod(*methods.first, intersection, options, log.path(), growth);
    const MethodRun second = RunMethod(*methods.second, intersection, options, log.path(), growth);
    std::ostringstream json;
    WriteCompareJson(json, intersection, first.results, second.results);
    std::ostringstream table;
    WriteCompareTable(table, intersection, first.results, second.results);
    page["method"] = kCompareName;
    page["json"] = json.str();
    page["table"] = table.str();
    page[methods.first->name] = MethodPage(intersection, growth, first);
    page[methods.second->name] = MethodPage(intersection, growth, second);
    page["log"] = Latin1AsUtf8(FileText(log.path()));
    page["report_html"] = HtmlCompareReport(intersection, first.results, second.results, reportRun);
  } else {
    const MethodRun method = RunMethod(*options.method, intersection, options, log.path(), growth);
    page["method"] = options.method->name;
    page.update(MethodPage(intersection, growth, method));
    page["log"] = Latin1AsUtf8(FileText(log.path()));
    // The HTML report as `gyrocap --html` writes it; the page offers it for
    // download.
    page["report_html"] = HtmlReport(intersection, method.results, reportRun);
  }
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
  // An exception that left the module would leave its stack where the
  // throw left it, so the next call would fail too; it ends as an error.
  try {
    result = gyrocap::tool::EvaluateForPage(intersectionJson != nullptr ? intersectionJson : "",
                                            optionsJson != nullptr ? optionsJson : "");
  } catch (const std::exception& error) {
    result = nlohmann::ordered_json{{"errors", {{{"path", ""}, {"message", error.what()}}}}}.dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  return result.c_str();
}
