#include "diagnostics/status_echo.h"

#include <cstring>

#include "diagnostics/diagnostics_state.h"
#include "platform/platform.h"

namespace gyrocap::diagnostics {
namespace {
constexpr std::size_t kLineBufferSize = GYROCAP_STATUS_LINE_BUFFER;
}  // namespace

void EchoStatus(const char* text) {
  const platform::Window window = diagnosticsState.statusWindow;
  if (window == nullptr) return;

  const auto count =
      static_cast<std::int32_t>(platform::SendWindowMessage(window, STATUS_GET_LINE_COUNT, 0, 0));
  // The index of the last line; with an empty list -1, the word with all bits set.
  const std::uintptr_t lastIndex =
      static_cast<std::uintptr_t>(static_cast<std::intptr_t>(count)) - 1u;
  char lastLine[kLineBufferSize] = {};
  platform::SendWindowMessage(window, STATUS_GET_LINE, lastIndex,
                              reinterpret_cast<std::intptr_t>(lastLine));
  // A host that fills the whole buffer must not make the comparison run past it.
  lastLine[kLineBufferSize - 1] = '\0';
  if (std::strcmp(lastLine, text) == 0) return;

  platform::SendWindowMessage(window, STATUS_APPEND_LINE, 0, reinterpret_cast<std::intptr_t>(text));
  platform::SendWindowMessage(window, STATUS_AFTER_APPEND, 1, 0);
  PumpMessages();
}

void PumpMessages() {
  if (diagnosticsState.statusWindow == nullptr) return;
  while (platform::DispatchNextMessage()) {
  }
}

}  // namespace gyrocap::diagnostics
