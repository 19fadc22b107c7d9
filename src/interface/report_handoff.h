// The hand-off of the evaluated records to the report writer, Docemit.dll in
// the folder of the library's own file.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace gyrocap::frame {

// Loads the report writer, calls DoWriteEvaluateXML once and unloads it; a
// report writer that cannot be loaded is reported in a "Missing File" box
// owned by `statusWindow`.
void HandOffReport(void* record, void* options, std::int32_t scenarioIndex,
                   platform::Window statusWindow, void* extraResults);

// Writes the folder of the library's own file, with its trailing separator,
// into `buffer` of platform::kMaxPath characters; the empty text when the
// file name cannot be had whole or holds no separator.
void ModuleFolder(char* buffer);

}  // namespace gyrocap::frame
