// The module-wide diagnostics record. It serves one evaluation at a time and
// is not locked: the run frame arms it at the start of a call and disarms it
// at the end. message_log.cpp owns the one instance.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

namespace gyrocap::diagnostics {

struct DiagnosticsState {
  std::FILE* logFile = nullptr;   // the run's log, open between BeginRun and EndRun
  std::uint8_t warningLevel = 0;  // a warning of level n is written when this is n or more
  std::uint8_t warningCount = 0;  // warnings written in the current run, 0..100
  platform::Window statusWindow = nullptr;      // the host's status list, set during a run
  platform::Library languageLibrary = nullptr;  // WORDBANK.DLL once loaded, never released
};

extern DiagnosticsState diagnosticsState;

}  // namespace gyrocap::diagnostics
