// The Python package's one call into the tool (python/gyrocap): an
// intersection file's text, or its name, and a request in; out the text that
// `gyrocap --json`, `gyrocap compare --json` or `gyrocap reserve --json`
// print, or the HTML page, the SVG pictures or the CSV file that the same
// run writes. The evaluation is the tool's: the library loaded from its file
// as the tool loads it, the HCM method and the reserve search of the same
// layers. Nothing is printed and no file is written: the library's warnings
// come back in the results, as --json carries them.
//
// The library keeps module-wide state (its log, its warning count), so the
// calls are serialised: one runs at a time in the process, whichever thread
// makes it.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// What GyrocapPythonRun gives back: the output, an input error (a JSON
// object {"file", "path", "expected", "message"}, "path" null for a fault of
// the file as a whole), or a failure of the run (a message).
enum {
  GYROCAP_PYTHON_OK = 0,
  GYROCAP_PYTHON_FAILED = 1,
  GYROCAP_PYTHON_BAD_INPUT = 2,
};

// `request` is a JSON object:
//   "library"        the evaluation library's file, loaded as the tool loads it
//   "command"        "evaluate", "compare" or "reserve"
//   "form"           "json"; "html"; "svg" (a JSON array of the pictures, one
//                    per scenario) for evaluate and reserve; "csv" for
//                    evaluate and compare
//   "file"           how messages and outputs name the intersection file
//   "read_file"      true: read the file "file" names, as the tool reads FILE;
//                    false: `input` (`inputLength` bytes) is the file's text
//   "method"         "fhwa" or "hcm7" (evaluate, reserve)
//   "traffic_side"   "left" or "right" to override the file's, or null
//   "warning_level"  0 to 255
//   "max_growth", "scale_all"   the reserve search, as `gyrocap reserve` takes them
//   "paper"          "A4" or "Letter", for "html"
// Every key but "library", "command", "form" and "file" is optional, with
// the command line's defaults. `*output` (`*outputLength` bytes, followed
// by a zero) is the caller's to free with GyrocapPythonFree.
int GyrocapPythonRun(const char* request, const char* input, size_t inputLength, char** output,
                     size_t* outputLength);
void GyrocapPythonFree(char* output);

// The version of the tool and its library, "0.1.0".
const char* GyrocapPythonVersion(void);

#ifdef __cplusplus
}
#endif
