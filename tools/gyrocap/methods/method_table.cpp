/*
 * Keeps one constant entry per evaluation method and answers lookups over that table by id, by
 * name or by a run's results. A caller picks an entry and evaluates through its function pointers,
 * so the choice of method is made once and not in each command. The whole-run evaluators go
 * through the scenarios in order and wrap each in the context's optional hooks, while the
 * single-scenario ones call no hooks. Lookups hand out references and pointers into the table
 * itself, so comparing two pointers compares two methods.
 */
#include "methods/method_table.h"

#include <array>

#include "methods/fhwa/fhwa_evaluation.h"
#include "methods/fhwa/fhwa_results.h"
#include "methods/hcm7/hcm7_evaluation.h"
#include "methods/hcm7/hcm7_input.h"

namespace gyrocap::tool {
namespace {

// The FHWA method: one call of the host library per scenario, on one pair
// of records for the scenarios as given.
std::vector<ScenarioResult> FhwaEvaluate(const EvaluationContext& context,
                                         const IntersectionInput& intersection) {
  HostRecords records(intersection, context.given);
  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    if (context.beforeScenario) context.beforeScenario(s);
    results.push_back(EvaluateScenario(*context.library, records, intersection, s, context.given));
    // The hook gets a reference into the growing vector; the next push_back may move the elements,
    // so the hook must not keep it.
    if (context.afterScenario) context.afterScenario(results.back());
  }
  return results;
}

// Builds new records on each call, because the run settings they are made with depend on
// `asGiven`: false selects the search settings, whose warning level is 0 by default. The context's
// library must be set, as it is dereferenced.
ScenarioResult FhwaEvaluateScenario(const EvaluationContext& context,
                                    const IntersectionInput& intersection, std::size_t scenario,
                                    bool asGiven) {
  const RunSettings& run = asGiven ? context.given : context.search;
  HostRecords records(intersection, run);
  return EvaluateScenario(*context.library, records, intersection, scenario, run);
}

// The HCM method: the tool's own library, which needs nothing of the run.
std::vector<ScenarioResult> Hcm7Evaluate(const EvaluationContext& context,
                                         const IntersectionInput& intersection) {
  // Calls the hooks in the same order as the FHWA evaluation, so a command can treat both alike.
  // The context's library is not read and may be null here.
  std::vector<ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    if (context.beforeScenario) context.beforeScenario(s);
    results.push_back(EvaluateHcm7(intersection, s));
    if (context.afterScenario) context.afterScenario(results.back());
  }
  return results;
}

// The unnamed parameters exist only to fit the table's function pointer type; a scenario as given
// and a grown one are evaluated the same way.
ScenarioResult Hcm7EvaluateScenario(const EvaluationContext&, const IntersectionInput& intersection,
                                    std::size_t scenario, bool) {
  return EvaluateHcm7(intersection, scenario);
}

// These lists need static storage, because the table's page texts hold only a span over them.
constexpr Text kFhwaLeavesOut[] = {Text::kHtmlLeftOutBypass, Text::kHtmlLeftOutPeakHour,
                                   Text::kHtmlLeftOutHeavy, Text::kHtmlLeftOutLanes,
                                   Text::kHtmlLeftOutApproachLos};
constexpr Text kHcm7LeavesOut[] = {Text::kHtmlHcmLeftOutBicycles, Text::kHtmlHcmLeftOutHeavy,
                                   Text::kHtmlLeftOutLanes,       Text::kHtmlHcmLeftOutPedestrians,
                                   Text::kHtmlHcmLeftOutGeometry, Text::kHtmlHcmLeftOutDemand};

// The order matters: the first entry is the default and the fallback of the lookups, and lists of
// method names follow it.
const std::array<MethodAdapter, 2> kMethodTable = {{
    {
        .id = Method::kFhwa,
        .name = "fhwa",
        .title = "FHWA",
        .shortTitle = "FHWA",
        .text = Text::kMethodFhwa,
        .help = "(the host library's, the default)",
        .hostLibrary = true,
        .lanes = false,
        .uTurns = false,
        .page = {Text::kHtmlMethodName, Text::kHtmlHowComputedText, Text::kHtmlApproachLosNote,
                 Text::kHtmlOverCapacityNote, kFhwaLeavesOut},
        .grading = kFhwaGrading,
        .evaluate = FhwaEvaluate,
        .evaluateScenario = FhwaEvaluateScenario,
    },
    {
        .id = Method::kHcm7,
        .name = "hcm7",
        .title = "HCM 7",
        .shortTitle = "HCM",
        .text = Text::kMethodHcm7,
        .help = "(the HCM 7th edition, lane by lane; docs/method.md)",
        .hostLibrary = false,
        .lanes = true,
        .uTurns = true,
        .page = {Text::kHtmlHcm7MethodName, Text::kHtmlHcmHowComputedText, Text::kHtmlHcmLosNote,
                 Text::kHtmlHcmOverCapacityNote, kHcm7LeavesOut},
        .grading = kHcm7Grading,
        .evaluate = Hcm7Evaluate,
        .evaluateScenario = Hcm7EvaluateScenario,
    },
}};

// The methods' own sections of the intersection file.
const std::array kInputSections = {kHcmInputSection};

}  // namespace

std::span<const InputSection> MethodInputSections() { return kInputSections; }

std::span<const MethodAdapter> MethodTable() { return kMethodTable; }

const MethodAdapter& DefaultMethod() { return kMethodTable.front(); }

const MethodAdapter& HostLibraryMethod() {
  for (const MethodAdapter& method : kMethodTable) {
    if (method.hostLibrary) return method;
  }
  return DefaultMethod();
}

// An id without an entry gets the default entry instead of an error, so a new Method value needs
// its entry here to be named and graded as itself.
const MethodAdapter& MethodOf(Method id) {
  for (const MethodAdapter& method : kMethodTable) {
    if (method.id == id) return method;
  }
  return DefaultMethod();
}

// The match is exact, by case and without trimming: "hcm7" is found, "HCM7" and " hcm7" give null.
const MethodAdapter* FindMethod(std::string_view name) {
  for (const MethodAdapter& method : kMethodTable) {
    if (name == method.name) return &method;
  }
  return nullptr;
}

namespace {

// Each method's `what`, joined as a list: "a, b or c".
template <typename What>
std::string MethodList(const std::string& lastSeparator, What what) {
  std::string list;
  for (std::size_t m = 0; m < kMethodTable.size(); ++m) {
    // The last separator goes before the final name only: two names give "a or b", three give "a,
    // b or c". Separators are added as they are, so they must bring their own spaces.
    if (m > 0) list += m + 1 == kMethodTable.size() ? lastSeparator : ", ";
    list += what(kMethodTable[m]);
  }
  return list;
}

}  // namespace

std::string MethodChoices(Language language) {
  return MethodList(Say(language, Text::kListOr),
                    [](const MethodAdapter& method) { return std::string(method.name); });
}

std::string MethodHelp() {
  return MethodList(" or ", [](const MethodAdapter& method) {
    return std::string(method.name) + " " + method.help;
  });
}

// Splits at the first comma only. "fhwa,hcm7" gives both entries; in "fhwa,hcm7,x" the second name
// is "hcm7,x", which no entry has, so the result is empty. Equal pointers mean the same method
// twice, which is refused too.
std::optional<MethodPair> ParseMethodPair(std::string_view names) {
  const std::size_t comma = names.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const MethodPair pair{FindMethod(names.substr(0, comma)), FindMethod(names.substr(comma + 1))};
  if (pair.first == nullptr || pair.second == nullptr || pair.first == pair.second) {
    return std::nullopt;
  }
  return pair;
}

// Looks at the first result only, so the results must all come from one method.
const MethodAdapter& MethodOfResults(const std::vector<ScenarioResult>& results) {
  return results.empty() ? DefaultMethod() : MethodOf(results.front().method);
}

std::string DifferenceTitle(const MethodPair& methods) {
  return std::string(methods.second->shortTitle) + "-" + methods.first->shortTitle;
}

// The second result wins only when it alone comes from the host library; with both or neither, the
// first is taken. The reference returned is one of the arguments, so it lives no longer than they
// do.
const ScenarioResult& WarnedResult(const ScenarioResult& first, const ScenarioResult& second) {
  return !MethodOf(first.method).hostLibrary && MethodOf(second.method).hostLibrary ? second
                                                                                    : first;
}

bool ByLanes(const ScenarioResult& result) { return MethodOf(result.method).lanes; }

const char* MethodName(Method method) { return MethodOf(method).name; }

const char* MethodTitle(Method method) { return MethodOf(method).title; }

}  // namespace gyrocap::tool
