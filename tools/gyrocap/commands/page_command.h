// The page's one call into the tool: the intersection file's text and the
// run's options in; out, as one JSON text, everything the page shows: what
// `gyrocap --json` and the table print, the pictures the tool draws, the run
// log, and the input errors with their JSON paths.
#pragma once

#include <string>

namespace gyrocap::tool {

// The page's run options, a JSON object: {"warning_level": 0-255,
// "left_hand": true|false, "method": "fhwa"|"hcm7"|"compare"}, every key
// optional, defaults as the command line's. "compare" gives what
// `gyrocap compare` writes, with each method's own results beside it.
std::string EvaluateForPage(const std::string& intersectionJson, const std::string& optionsJson);

}  // namespace gyrocap::tool

// The same for JavaScript: the result lives until the next call.
extern "C" const char* GyrocapPageEvaluate(const char* intersectionJson, const char* optionsJson);
