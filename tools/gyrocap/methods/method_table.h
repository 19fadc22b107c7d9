// The methods the tool evaluates by, one entry each: its names, its texts,
// its own inputs, its evaluation into the shared results, how it grades an
// approach and what of a file it leaves out. The commands loop over this
// table; adding a method is adding an entry (and its adapter, methods/NAME/).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_records.h"
#include "host/platform_host.h"
#include "input/input.h"
#include "messages/texts.h"
#include "results/results.h"

namespace gyrocap::tool {

// What a method's evaluation may need of the run. The host library's
// method needs the library, loaded by the command, and the run's settings;
// a method of the tool's own needs nothing of it.
struct EvaluationContext {
  EvaluationLibrary* library = nullptr;
  // The scenarios as given: the run's log and warnings.
  RunSettings given;
  // The grown scenarios of a reserve search: no log, no warnings, so that
  // each warning is shown once.
  RunSettings search = QuietRun();
  // Called before and after each scenario of `evaluate`, when set: to name
  // the report writer's file, to show a scenario's warnings as it comes.
  std::function<void(std::size_t scenario)> beforeScenario;
  std::function<void(const ScenarioResult& result)> afterScenario;

  static RunSettings QuietRun() {
    RunSettings run;
    run.warningLevel = 0;
    return run;
  }
};

// What the HTML page says of a method, each text in the chosen language.
struct MethodPageTexts {
  Text name;                      // the title block's line; "%s": the method's text
  Text howComputed;               // "%s": the library's version
  Text levelOfServiceNote;        // how it grades an approach
  Text overCapacityNote;          // "%s": the approaches over capacity
  std::span<const Text> leftOut;  // what it leaves out, whatever the file gives
};

struct MethodAdapter {
  Method id;
  const char* name;   // "fhwa", as the command line and the JSON write it
  const char* title;  // "FHWA", for people, in every language
  // Shorter still, for a difference: "HCM" in "HCM-FHWA".
  const char* shortTitle;
  Text text;  // "FHWA roundabout method"
  // What --help says of it after its name: "(the host library's, the default)".
  const char* help;
  // Evaluates in the host library: the command loads it, and the run has
  // the library's log, its warnings and its report writer.
  bool hostLibrary;
  // Its results go lane by lane: each evaluated approach carries its lanes,
  // and the outputs show them.
  bool lanes;
  // It represents U-turns: the inputs show their volumes.
  bool uTurns;
  MethodPageTexts page;
  // Its level-of-service scale and its over-capacity rule.
  const ApproachGrading& grading;
  // Every scenario in order, as given.
  std::vector<ScenarioResult> (*evaluate)(const EvaluationContext& context,
                                          const IntersectionInput& intersection);
  // Scenario `scenario` alone, run as given (`asGiven`) or as a reserve
  // search's grown scenario.
  ScenarioResult (*evaluateScenario)(const EvaluationContext& context,
                                     const IntersectionInput& intersection, std::size_t scenario,
                                     bool asGiven);
};

// Every method, the default first.
std::span<const MethodAdapter> MethodTable();
const MethodAdapter& DefaultMethod();
// The method that evaluates in the host library, whose report writer reports it.
const MethodAdapter& HostLibraryMethod();
const MethodAdapter& MethodOf(Method id);
// The method of this name; null when there is none.
const MethodAdapter* FindMethod(std::string_view name);
// The names of every method for a message: "fhwa or hcm7".
std::string MethodChoices(Language language = Language::kChosen);
// Every method's name and what --help says of it: "fhwa (...) or hcm7 (...)".
std::string MethodHelp();

// Two methods side by side, as `compare` shows them.
struct MethodPair {
  const MethodAdapter* first = nullptr;
  const MethodAdapter* second = nullptr;
};
// What `compare` compares unless told otherwise.
inline constexpr char kDefaultComparedMethods[] = "fhwa,hcm7";
// "A,B": two different names of the table, separated by a comma; none when
// it is not that.
std::optional<MethodPair> ParseMethodPair(std::string_view names);

// The method of `results`; the default for none.
const MethodAdapter& MethodOfResults(const std::vector<ScenarioResult>& results);
// "HCM-FHWA": the second method's figures less the first's.
std::string DifferenceTitle(const MethodPair& methods);
// Of the two results side by side, the one whose warnings the comparison
// shows: the host library's, else the first.
const ScenarioResult& WarnedResult(const ScenarioResult& first, const ScenarioResult& second);

// Whether `result`'s method goes lane by lane (MethodAdapter::lanes).
bool ByLanes(const ScenarioResult& result);

// The entry's name and title by its id.
const char* MethodName(Method method);
const char* MethodTitle(Method method);

}  // namespace gyrocap::tool
