// The tool on Windows: Gyrocap.dll is loaded by path with LoadLibrary, and
// the status window is a message-only window whose procedure answers the
// library's status messages.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "host/log_lines.h"
#include "host/platform_host.h"
#include "host/status_lines.h"

namespace gyrocap::tool {

const char* const kLibraryFileName = "Gyrocap.dll";

std::string ExecutableFolder() {
  // GetModuleFileNameA cuts a name that does not fit and says so by filling
  // the buffer: grow it until the whole name fits.
  std::string name(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return "";
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    if (name.size() >= 32768) return "";  // beyond the longest path Windows has
    name.resize(2 * name.size());
  }
  const std::size_t separator = name.find_last_of("\\/");
  if (separator == std::string::npos) return "";
  return name.substr(0, separator + 1);
}

void RestrictLibrarySearch() {
  // An empty DLL directory takes the working folder out of the search order
  // of LoadLibrary by bare name, and keeps the program's folder, the system
  // folders and PATH.
  SetDllDirectoryW(L"");
}

std::string TemporaryFolder() {
  char path[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof path, path);
  if (length == 0 || length > MAX_PATH) return ".\\";
  return std::string(path, length);
}

std::string MemoryFolder() { return TemporaryFolder(); }

std::unique_ptr<LogReader> OpenLogReader(const std::string&) { return nullptr; }

void SetEnvironmentValue(const char* name, const char* value) {
  // The plug-ins read the process environment block, not a runtime's copy.
  SetEnvironmentVariableA(name, value);
}

void PrepareStandardOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

namespace {

constexpr char kStatusWindowClass[] = "GyrocapStatusWindow";
StatusLines statusLines;

LRESULT CALLBACK StatusProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  const std::intptr_t result = statusLines.Handle(message, wParam, lParam, handled);
  return handled ? result : DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateStatusWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &StatusProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kStatusWindowClass;
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, kStatusWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         windowClass.hInstance, nullptr);
}

using ObjectEvaluateFunction = std::int32_t (*)(void* record, void* options,
                                                std::int32_t scenarioIndex, HWND statusWindow,
                                                std::uint8_t* warningTally);

class Win32Library : public EvaluationLibrary {
 public:
  Win32Library(HMODULE module, ObjectEvaluateFunction evaluate)
      : module_(module), evaluate_(evaluate), window_(CreateStatusWindow()) {}
  ~Win32Library() override {
    if (window_ != nullptr) DestroyWindow(window_);
    FreeLibrary(module_);
  }

  std::int32_t Evaluate(void* record, void* options, std::int32_t scenarioIndex,
                        std::uint8_t* warningTally) override {
    return evaluate_(record, options, scenarioIndex, window_, warningTally);
  }

 private:
  HMODULE module_;
  ObjectEvaluateFunction evaluate_;
  HWND window_;
};

}  // namespace

LanguageLookup LoadLanguageLibrary() {
  // Kept for the life of the process, as the library keeps it.
  HMODULE module = LoadLibraryA("WORDBANK.DLL");
  if (module == nullptr) return nullptr;
  return reinterpret_cast<LanguageLookup>(
      reinterpret_cast<void*>(GetProcAddress(module, "LoadLang")));
}

std::unique_ptr<EvaluationLibrary> EvaluationLibrary::Load(const std::string& path,
                                                           std::string& error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return nullptr;
  }
  auto evaluate = reinterpret_cast<ObjectEvaluateFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "ObjectEvaluate")));
  if (evaluate == nullptr) {
    error = "no ObjectEvaluate in " + path;
    FreeLibrary(module);
    return nullptr;
  }
  return std::make_unique<Win32Library>(module, evaluate);
}

}  // namespace gyrocap::tool
