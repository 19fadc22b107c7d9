// The browser page's one call into the tool, GyrocapPageEvaluate, natively:
// a stranger's file (from "Open…", a paste or a #json= link) with one of
// the page's run options. Whatever the text, the answer is one JSON object:
// its errors, each with a path and a message, or everything the page shows,
// each part as its writer promises it (JSON that parses, a table for
// people, a balanced HTML page, well-formed SVG pictures).
#include <string>

#include "commands/page_command.h"
#include "input/input.h"
#include "output_checks.h"

namespace {

using namespace gyrocap;
using fuzzing::CheckJson;
using fuzzing::CheckMarkup;
using fuzzing::CheckTerminalText;
using fuzzing::Fail;
using fuzzing::Markup;

// The page searches each scenario's reserve by both methods on the fine
// grid; a file with more scenarios than this shows nothing new, only slower.
constexpr std::size_t kMostScenarios = 3;

// What the page's controls send, and what they could be made to send.
constexpr const char* kOptions[] = {
    "",
    R"({"method": "fhwa", "warning_level": 1})",
    R"({"method": "hcm7"})",
    R"({"method": "compare", "warning_level": 255, "left_hand": true})",
    R"({"warning_level": 0, "left_hand": false})",
    R"({"method": "other"})",
    R"({"warning_level": 256})",
    R"([1, 2)",
};

void CheckMethodPart(const nlohmann::json& part) {
  if (!part["json"].is_string() || !part["table"].is_string() || !part["scenarios"].is_array()) {
    Fail("a method's part without its JSON, table or scenarios");
  }
  CheckJson(part["json"].get<std::string>(), "page JSON");
  CheckTerminalText(part["table"].get<std::string>(), "page table");
  for (const nlohmann::json& scenario : part["scenarios"]) {
    CheckMarkup(scenario.at("roundabout_svg").get<std::string>(), Markup::kXml, "page roundabout");
    CheckMarkup(scenario.at("reserve_svg").get<std::string>(), Markup::kXml, "page reserve plot");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const char* options = kOptions[bytes[0] % std::size(kOptions)];
  // The page hands the module a C string: a NUL ends it there.
  const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
  const std::string handed = text.substr(0, text.find('\0'));
  try {
    if (tool::ParseIntersection(handed, "intersection.json").scenarios.size() > kMostScenarios) {
      return 0;
    }
  } catch (const tool::InputError&) {
    // refused by the page's call as well, which the checks below see
  }
  const nlohmann::json page =
      CheckJson(GyrocapPageEvaluate(handed.c_str(), options), "page answer");
  const nlohmann::json& errors = page["errors"];
  if (!errors.is_array()) Fail("no list of errors");
  for (const nlohmann::json& error : errors) {
    if (!error["path"].is_string() || !error["message"].is_string() ||
        error["message"].get<std::string>().empty()) {
      Fail("an error without its path and message");
    }
  }
  if (!errors.empty()) return 0;
  if (!page["log"].is_string() || !page["report_html"].is_string()) Fail("no log or report");
  CheckMarkup(page["report_html"].get<std::string>(), Markup::kHtml, "page report");
  if (page["method"] == "compare") {
    CheckJson(page["json"].get<std::string>(), "page comparison JSON");
    CheckTerminalText(page["table"].get<std::string>(), "page comparison table");
    CheckMethodPart(page["fhwa"]);
    CheckMethodPart(page["hcm7"]);
  } else {
    CheckMethodPart(page);
  }
  return 0;
}
