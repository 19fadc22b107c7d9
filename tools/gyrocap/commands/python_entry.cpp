/*
 * Answers one request of a host program: the request document becomes a typed request, the
 * intersection is read from whichever source the caller gave, and one of three commands runs and
 * renders its results in the form asked for. Exceptions from these steps end as an outcome with a
 * status and a text. The loaded library and the run log are statics reused from call to call, so
 * everything that touches them stays under the entry's lock. JSON and pictures leave as a walk
 * that runs after the lock is released, so a walk owns its data and refers to none of that shared
 * state.
 */
#include "commands/python_entry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/command_common.h"
#include "commands/scenario_runs.h"
#include "host/host_records.h"
#include "host/log_lines.h"
#include "host/platform_host.h"
#include "host/run_files.h"
#include "input/input.h"
#include "messages/texts.h"
#include "methods/method_table.h"
#include "output/csv.h"
#include "output/json.h"
#include "page/html_report.h"
#include "pictures/reserve_plot_svg.h"
#include "pictures/roundabout_svg.h"
#include "reserve/reserve_report.h"
#include "results/results.h"

namespace gyrocap::tool {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

enum class Command { kEvaluate, kCompare, kReserve };
enum class Form { kJson, kHtml, kSvg, kCsv };

// The initial values are what a missing optional key leaves in force. `method` starts at the
// default entry and is not read by a comparison, which takes its own pair. An empty
// `leftHandTraffic` keeps the side the intersection itself gives, which neither true nor false
// could express.
struct PythonRequest {
  std::string libraryPath;
  Command command = Command::kEvaluate;
  Form form = Form::kJson;
  std::string fileName;
  const MethodAdapter* method = &DefaultMethod();
  std::optional<bool> leftHandTraffic;
  int warningLevel = 1;
  GrowthSettings growth;
  Paper paper = Paper::A4;
};

// A request the package should never make; said as a failure of the run.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Maps a key's text to its value. A missing key, a value that is not a string and a name outside
// `choices` all fail alike: "form": "pdf" gives "request: form: unknown or missing". A JSON null
// is refused too, so a key that may be null is tested before the call.
template <typename Choice>
Choice Chosen(const json& request, const char* key, const std::map<std::string, Choice>& choices) {
  const auto value = request.find(key);
  if (value == request.end() || !value->is_string() ||
      choices.count(value->get<std::string>()) == 0) {
    throw BadRequest(std::string("request: ") + key + ": unknown or missing");
  }
  return choices.at(value->get<std::string>());
}

// Keys read with `value` fall back only when they are absent. One present with an unsuitable type,
// such as a text for "max_growth", makes the JSON library throw, and the run ends as failed just
// as for a BadRequest.
PythonRequest ReadRequest(const json& request) {
  if (!request.is_object()) throw BadRequest("request: expected a JSON object");
  PythonRequest read;
  read.libraryPath = request.value("library", "");
  read.fileName = request.value("file", "");
  read.command = Chosen<Command>(request, "command",
                                 {{"evaluate", Command::kEvaluate},
                                  {"compare", Command::kCompare},
                                  {"reserve", Command::kReserve}});
  read.form = Chosen<Form>(
      request, "form",
      {{"json", Form::kJson}, {"html", Form::kHtml}, {"svg", Form::kSvg}, {"csv", Form::kCsv}});
  if (request.contains("method")) {
    // Built from the method table, so a method added there is accepted here under its name. The
    // pointers outlive this map inside the request, so they have to point at the table's own
    // entries and not at copies.
    std::map<std::string, const MethodAdapter*> methods;
    for (const MethodAdapter& method : MethodTable()) methods[method.name] = &method;
    read.method = Chosen<const MethodAdapter*>(request, "method", methods);
  }
  // Null counts as absent here, as Chosen would refuse it.
  if (request.contains("traffic_side") && !request.at("traffic_side").is_null()) {
    read.leftHandTraffic =
        Chosen<bool>(request, "traffic_side", {{"left", true}, {"right", false}});
  }
  read.warningLevel = request.value("warning_level", read.warningLevel);
  if (read.warningLevel < 0 || read.warningLevel > 255) {
    throw BadRequest("request: warning_level: expected 0 to 255");
  }
  read.growth.maxGrowth = request.value("max_growth", read.growth.maxGrowth);
  read.growth.scaleAll = request.value("scale_all", read.growth.scaleAll);
  if (request.contains("paper")) {
    read.paper = Chosen<Paper>(request, "paper", {{"A4", Paper::A4}, {"Letter", Paper::Letter}});
  }
  return read;
}

// The document wins over the text, and the file is opened only when both are null. In all three
// cases the request's file name is passed along to name the source in messages.
IntersectionInput ReadInput(const PythonRequest& request, const PythonSource& source) {
  IntersectionInput intersection =
      source.document != nullptr ? ReadIntersection(*source.document, request.fileName)
      : source.text != nullptr   ? ParseIntersection(*source.text, request.fileName)
                                 : ReadIntersectionFile(request.fileName);
  // Tests whether a side was given, not which one: "right" holds false and still has to overwrite
  // a left-hand file.
  if (request.leftHandTraffic) intersection.leftHandTraffic = *request.leftHandTraffic;
  return intersection;
}

// The library is loaded once and stays loaded, as the tool keeps one for a
// run of many files; the calls are made one at a time (the entry's lock).
EvaluationLibrary& OpenLibrary(const std::string& path) {
  // The path counts only until a load succeeds; later calls get the same library whatever path
  // they name. A failed load leaves this null, so the next call tries again with its own path.
  static std::unique_ptr<EvaluationLibrary> kept;
  std::string error;
  if (!kept) kept = EvaluationLibrary::Load(path, error);
  if (!kept) throw std::runtime_error(Say(Text::kErrorCannotLoad, {path, error}));
  return *kept;
}

// One run log for the life of the process, as the tool keeps one for a run
// of many files: each call's lines are read back from where the log ended
// before it. In memory where the system has a folder for that, and kept
// open for reading, as the log is written and read back on every call;
// removed when the process ends; made again when it could not be made
// before (the folder was not writable then).
struct ProcessLogFile {
  // Declared before the reader, which is opened on this log's path. Members are destroyed in
  // reverse order, so the reader goes before the file it reads.
  TemporaryLog log{MemoryFolder()};
  std::unique_ptr<LogReader> reader = OpenLogReader(log.path());
};

const ProcessLogFile& ProcessLog() {
  // Made on the first call that needs a log, not at load time. Making it again replaces log and
  // reader together, so the reader never stays on an earlier file.
  static std::optional<ProcessLogFile> file;
  if (!file || file->log.path().empty()) file.emplace();
  file->log.TrimWhenLarge();
  return *file;
}

[[noreturn]] void NoSuchForm(const char* command) {
  throw BadRequest(std::string("request: form: not one that ") + command + " writes");
}

// The run's context for `method`: the library opened when the method needs
// it, the scenarios as given run with the run's warnings, the grown ones of a
// reserve search without, as `gyrocap reserve` runs them.
EvaluationContext ContextFor(const PythonRequest& request, const MethodAdapter& method) {
  // For a method without `hostLibrary` the context stays as constructed: the request's library
  // path is not looked at and no log is made.
  EvaluationContext context;
  if (method.hostLibrary) {
    context.library = &OpenLibrary(request.libraryPath);
    const ProcessLogFile& log = ProcessLog();
    context.given = GivenRun("", request.warningLevel, log.log);
    // Borrowed, not owned: the reader belongs to the static log file and outlives this context.
    context.given.logReader = log.reader.get();
  }
  return context;
}

// A walk of the "json" and "svg" forms, a text of the others.
PythonOutcome WalkOutcome(JsonWalk walk) {
  return PythonOutcome{PythonStatus::kOk, std::move(walk), {}};
}
PythonOutcome TextOutcome(std::string text) {
  return PythonOutcome{PythonStatus::kOk, {}, std::move(text)};
}

// The pictures as an array of texts.
PythonOutcome PicturesOutcome(std::vector<std::string> pictures) {
  // Shared ownership keeps the pictures alive after the call has returned, and copies of the walk
  // share this one vector.
  auto held = std::make_shared<const std::vector<std::string>>(std::move(pictures));
  return WalkOutcome([held](JsonSink& out) {
    out.BeginArray();
    for (const std::string& picture : *held) out.Text(picture);
    out.EndArray();
  });
}

// The results a walk writes after the call: moved in, held by the walk.
template <typename... Parts>
auto Held(Parts&&... parts) {
  // The decayed types make the tuple own values, never references. An argument given with
  // std::move is moved in, while a plain one, such as the growth settings of a reserve search, is
  // copied, so the walk does not depend on a request that is gone by then.
  return std::make_shared<const std::tuple<std::decay_t<Parts>...>>(std::forward<Parts>(parts)...);
}

// Takes the intersection by value so that the JSON form can move it into its walk. The method has
// to run first, as it reads the same object.
PythonOutcome Evaluated(const PythonRequest& request, IntersectionInput intersection) {
  std::vector<ScenarioResult> results =
      request.method->evaluate(ContextFor(request, *request.method), intersection);
  switch (request.form) {
    case Form::kJson: {
      auto held = Held(std::move(intersection), std::move(results));
      return WalkOutcome(
          [held](JsonSink& out) { WriteJsonResults(out, std::get<0>(*held), std::get<1>(*held)); });
    }
    case Form::kHtml:
      return TextOutcome(
          HtmlReport(intersection, results, PageRun(request.fileName, request.paper)));
    case Form::kSvg: {
      std::vector<std::string> pictures;
      for (const ScenarioResult& result : results) {
        pictures.push_back(RoundaboutSvg(intersection, result));
      }
      return PicturesOutcome(std::move(pictures));
    }
    case Form::kCsv: {
      std::ostringstream csv;
      // The writer takes a list of files, as for a run of many; here the list has one entry.
      WriteCsv(csv, {EvaluatedFile{request.fileName, true, intersection, results}});
      return TextOutcome(csv.str());
    }
  }
  NoSuchForm("gyrocap");
}

// The methods are the default pair, whatever the request's "method" says. Each gets a context of
// its own, as one may need the library and the other not.
PythonOutcome Compared(const PythonRequest& request, IntersectionInput intersection) {
  const MethodPair methods = *ParseMethodPair(kDefaultComparedMethods);
  const std::vector<ScenarioResult> first =
      methods.first->evaluate(ContextFor(request, *methods.first), intersection);
  ComparedFile compared{
      request.fileName, true, intersection, first,
      methods.second->evaluate(ContextFor(request, *methods.second), intersection)};
  switch (request.form) {
    case Form::kJson: {
      auto held = Held(std::move(compared.intersection), std::move(compared.first),
                       std::move(compared.second));
      return WalkOutcome([held](JsonSink& out) {
        WriteCompareJsonResults(out, std::get<0>(*held), std::get<1>(*held), std::get<2>(*held));
      });
    }
    case Form::kHtml:
      return TextOutcome(HtmlCompareReport(intersection, compared.first, compared.second,
                                           PageRun(request.fileName, request.paper)));
    case Form::kCsv: {
      std::ostringstream csv;
      WriteCompareCsv(csv, {compared});
      return TextOutcome(csv.str());
    }
    // Named rather than left to a default label, so a compiler can point out a form added later
    // and not handled here. It leaves the switch for the error below.
    case Form::kSvg:
      break;
  }
  NoSuchForm("gyrocap compare");
}

// One context serves the searches of all scenarios. The reports are added in scenario order, so
// report s belongs to scenario s, and the pictures keep that order.
PythonOutcome Reserved(const PythonRequest& request, IntersectionInput intersection) {
  const GrowthSettings& growth = request.growth;
  std::vector<ScenarioReserveReport> reports;
  const EvaluationContext context = ContextFor(request, *request.method);
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    reports.push_back(FindScenarioReserve(*request.method, context, intersection, s, growth));
  }
  switch (request.form) {
    case Form::kJson: {
      auto held = Held(std::move(intersection), growth, std::move(reports));
      return WalkOutcome([held](JsonSink& out) {
        WriteReserveJsonResults(out, std::get<0>(*held), std::get<1>(*held), std::get<2>(*held));
      });
    }
    case Form::kHtml:
      return TextOutcome(HtmlReserveReport(intersection, growth, reports,
                                           PageRun(request.fileName, request.paper)));
    case Form::kSvg: {
      std::vector<std::string> pictures;
      for (const ScenarioReserveReport& report : reports) {
        pictures.push_back(ReservePlotSvg(intersection, growth, report));
      }
      return PicturesOutcome(std::move(pictures));
    }
    case Form::kCsv:
      break;
  }
  NoSuchForm("gyrocap reserve");
}

PythonOutcome Run(const PythonRequest& request, IntersectionInput intersection) {
  switch (request.command) {
    case Command::kEvaluate:
      return Evaluated(request, std::move(intersection));
    case Command::kCompare:
      return Compared(request, std::move(intersection));
    case Command::kReserve:
      return Reserved(request, std::move(intersection));
  }
  // Not reached for a request from ReadRequest, which yields only the three commands above; it
  // closes the path on which the function would return nothing.
  throw BadRequest("request: command: unknown");
}

std::string InputErrorJson(const std::string& fileName, const InputError& error) {
  ordered_json described;
  described["file"] = fileName;
  // An empty path means the fault lies with the file as a whole, and a default-constructed JSON
  // value is written as null.
  described["path"] = error.path().empty() ? ordered_json() : ordered_json(error.path());
  described["expected"] = error.detail();
  described["message"] = error.what();
  // Bytes that are not valid UTF-8, as a file name may contain, are replaced; with the default
  // handler dump would throw while the error is being reported.
  return described.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

PythonOutcome RunRequest(const json& requestDocument, const PythonSource& source) {
  // The tool's texts in the language of the library's warnings, as main() chooses them.
  static const bool translated = (UseTranslator(LoadLanguageLibrary()), true);
  (void)translated;
  // Declared outside the try block because the request is already destroyed when the handler for
  // input errors needs the name.
  std::string fileName;
  try {
    const PythonRequest request = ReadRequest(requestDocument);
    fileName = request.fileName;
    return Run(request, ReadInput(request, source));
  } catch (const InputError& error) {
    // Only faults of the intersection carry a JSON description; a bad request or a library that
    // cannot be loaded gives its plain message through the handler below.
    return PythonOutcome{PythonStatus::kBadInput, {}, InputErrorJson(fileName, error)};
  } catch (const std::exception& error) {
    return PythonOutcome{PythonStatus::kFailed, {}, error.what()};
  }
}

}  // namespace

PythonOutcome RunPythonRequest(const json& request, const PythonSource& source) {
  // One mutex for the whole process, covering the static library and log as well as the run
  // itself. It is released on return, before the caller runs the walk.
  static std::mutex oneRunAtATime;
  const std::lock_guard<std::mutex> lock(oneRunAtATime);
  return RunRequest(request, source);
}

}  // namespace gyrocap::tool
