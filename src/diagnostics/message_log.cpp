// The run log: messages and warnings, one CR LF line each, flushed at once and
// echoed into the status window; texts translated through WORDBANK.DLL.
#include "diagnostics/message_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "diagnostics/diagnostics_state.h"
#include "diagnostics/format_directives.h"
#include "diagnostics/status_echo.h"
#include "gyrocap/plugins.h"
#include "platform/platform.h"

namespace gyrocap::diagnostics {

DiagnosticsState diagnosticsState;

namespace {

constexpr char kLanguageLibraryName[] = "WORDBANK.DLL";
constexpr char kLoadLangName[] = "LoadLang";

constexpr char kPrefixKey[] = "warning";
constexpr char kPrefixText[] = "Warning: ";
constexpr char kTooManyKey[] = "warning_too_many";
constexpr char kTooManyText[] = "Warning: Too many warnings. Warning messages turned off.";

// After this many warnings a run writes no more.
constexpr std::uint8_t kWarningCap = 100;

// The status window gets at most this many characters of a line.
constexpr std::size_t kStatusTextLength = 4095;

// A translation is formatted with the caller's arguments, so it is taken only
// when its directives are exactly the built-in text's; anything else (a
// mismatch, "%n", a broken directive) leaves the built-in text in use.
const char* MessageFormat(const char* key, const char* format) {
  if (key == nullptr) return format;
  const char* translation = TranslateText(key, format);
  return SameConversions(translation, format) ? translation : format;
}

std::string FormatMessage(const char* format, std::va_list arguments) {
  std::va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

// Writes the message and its line break, flushes, then echoes the message.
void WriteLine(const char* format, std::va_list arguments) {
  const std::string message = FormatMessage(format, arguments);
  platform::WriteText(diagnosticsState.logFile, message.c_str());
  platform::WriteText(diagnosticsState.logFile, "\n");
  platform::FlushText(diagnosticsState.logFile);

  char statusText[kStatusTextLength + 1];
  const std::size_t length = std::min(std::strlen(message.c_str()), kStatusTextLength);
  std::memcpy(statusText, message.c_str(), length);
  statusText[length] = '\0';
  EchoStatus(statusText);
}

void WriteWarning(std::uint8_t level, const char* key, const char* format, std::va_list arguments) {
  if (diagnosticsState.warningCount >= kWarningCap) return;
  if (diagnosticsState.warningLevel < level) return;
  if (diagnosticsState.logFile == nullptr) return;

  // The prefix is plain text, never a format.
  platform::WriteText(diagnosticsState.logFile, TranslateText(kPrefixKey, kPrefixText));
  WriteLine(MessageFormat(key, format), arguments);

  if (++diagnosticsState.warningCount == kWarningCap) LogMessage(kTooManyKey, kTooManyText);
}

}  // namespace

const char* TranslateText(const char* key, const char* defaultText) {
  if (diagnosticsState.languageLibrary == nullptr) {
    // A failed load is not remembered: the next translation tries again.
    diagnosticsState.languageLibrary = platform::LoadLibraryByName(kLanguageLibraryName);
    if (diagnosticsState.languageLibrary == nullptr) return defaultText;
  }
  const auto loadLang = reinterpret_cast<LoadLangFunction>(
      platform::FindEntryPoint(diagnosticsState.languageLibrary, kLoadLangName));
  if (loadLang == nullptr) return defaultText;
  const char* text = loadLang(key, defaultText);
  return text != nullptr ? text : defaultText;
}

void LogMessage(const char* key, const char* format, ...) {
  if (diagnosticsState.logFile == nullptr) return;
  std::va_list arguments;
  va_start(arguments, format);
  WriteLine(MessageFormat(key, format), arguments);
  va_end(arguments);
}

void LogWarning(const char* key, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  WriteWarning(1, key, format, arguments);
  va_end(arguments);
}

void LogWarning2(const char* key, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  WriteWarning(2, key, format, arguments);
  va_end(arguments);
}

void LogWarning3(const char* key, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  WriteWarning(3, key, format, arguments);
  va_end(arguments);
}

void OpenRunLog(const char* logPath, std::uint8_t warningLevel) {
  if (logPath != nullptr) diagnosticsState.logFile = platform::OpenTextForAppend(logPath);
  diagnosticsState.warningLevel = warningLevel;
}

void BeginRunDiagnostics(platform::Window statusWindow) {
  diagnosticsState.statusWindow = statusWindow;
  ResetWarningCount();
}

std::uint8_t EndRunDiagnostics() {
  if (diagnosticsState.logFile != nullptr) {
    platform::CloseText(diagnosticsState.logFile);
    diagnosticsState.logFile = nullptr;
  }
  diagnosticsState.statusWindow = nullptr;
  return diagnosticsState.warningCount;
}

void ResetWarningCount() { diagnosticsState.warningCount = 0; }

std::uint8_t GetWarningCount() { return diagnosticsState.warningCount; }

void SetWarningCount(std::uint8_t value) { diagnosticsState.warningCount = value; }

}  // namespace gyrocap::diagnostics
