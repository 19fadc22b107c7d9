// The Python package's one call into the tool (python/gyrocap, through the
// module of commands/python_module.cpp): an intersection file's document, its
// text or its name, and a request in; out the document that `gyrocap --json`,
// `gyrocap compare --json` or `gyrocap reserve --json` print, or the HTML
// page, the CSV file or the SVG pictures that the same run writes. The
// evaluation is the tool's: the library loaded from its file as the tool
// loads it, the HCM method and the reserve search of the same layers.
// Nothing is printed and no file is left behind: the library's warnings come
// back in the results, as --json carries them.
//
// The library keeps module-wide state (its log, its warning count), so the
// calls are serialised: one runs at a time in the process, whichever thread
// makes it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "output/json_writer.h"

namespace gyrocap::tool {

enum class PythonStatus {
  kOk = 0,
  // The run failed: `text` says why.
  kFailed = 1,
  // The tool refused the input: `text` is a JSON object {"file", "path",
  // "expected", "message"}, "path" null for a fault of the file as a whole.
  kBadInput = 2,
};

struct PythonOutcome {
  PythonStatus status = PythonStatus::kFailed;
  // The walk of the JSON document of a "json" form, and of "svg" (an array
  // of the pictures, one per scenario); else empty. It holds what it walks,
  // and may be run after the call, outside its lock, into any sink.
  JsonWalk walk;
  // The page or the CSV file; or the message of a refusal or a failure.
  std::string text;
};

// The intersection file as the caller has it: its document (`document`
// set), its text (`text` set), or neither, to read the file the request names
// as the tool reads FILE.
struct PythonSource {
  const nlohmann::json* document = nullptr;
  const std::string* text = nullptr;
};

// `request` is a JSON object:
//   "library"        the evaluation library's file, loaded as the tool loads it
//   "command"        "evaluate", "compare" or "reserve"
//   "form"           "json"; "html"; "svg" for evaluate and reserve; "csv"
//                    for evaluate and compare
//   "file"           how messages and outputs name the intersection file
//   "method"         "fhwa" or "hcm7" (evaluate, reserve)
//   "traffic_side"   "left" or "right" to override the file's, or null
//   "warning_level"  0 to 255
//   "max_growth", "scale_all"   the reserve search, as `gyrocap reserve` takes them
//   "paper"          "A4" or "Letter", for "html"
// Every key but "library", "command", "form" and "file" is optional, with
// the command line's defaults. Safe to call from any thread; one call runs
// at a time.
PythonOutcome RunPythonRequest(const nlohmann::json& request, const PythonSource& source);

}  // namespace gyrocap::tool
