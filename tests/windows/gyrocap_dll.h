// The real Gyrocap.dll, loaded from the test program's own folder with
// LoadLibrary and its entry point looked up by name, as the host does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "record_builder.h"

namespace gyrocap::testing {

using ObjectEvaluateFunction = std::int32_t (*)(void* record, void* options,
                                                std::int32_t scenarioIndex, HWND statusWindow,
                                                std::uint8_t* warningTally);

// The folder of the running program, with its trailing backslash.
inline std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  return name.substr(0, name.find_last_of('\\') + 1);
}

// The folder Gyrocap.dll is loaded from: the program's own unless the
// environment names another (a program that must not see the DLL's
// neighbours on its search path lives elsewhere).
inline std::string DllFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("GYROCAP_DLL_FOLDER", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return ProgramFolder();
  std::string name(folder, length);
  if (name.back() != '\\') name += '\\';
  return name;
}

class GyrocapDll {
 public:
  // The DLL the host uses, with the test report writer beside it.
  static GyrocapDll& Get() {
    static GyrocapDll dll(DllFolder() + "Gyrocap.dll");
    return dll;
  }

  // A copy of Gyrocap.dll elsewhere is a module of its own, with its own
  // folder and its own state.
  explicit GyrocapDll(std::string dllPath) : path(std::move(dllPath)) {
    module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
      ADD_FAILURE() << "LoadLibrary failed for " << path << " (error " << GetLastError() << ")";
      return;
    }
    evaluate = reinterpret_cast<ObjectEvaluateFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "ObjectEvaluate")));
    if (evaluate == nullptr) ADD_FAILURE() << "no ObjectEvaluate in " << path;
  }
  GyrocapDll(const GyrocapDll&) = delete;
  GyrocapDll& operator=(const GyrocapDll&) = delete;

  // One call as the host makes it. The cursor that was current before the
  // call must be current again after it, whatever the call showed.
  std::int32_t Evaluate(Records& records, std::int32_t scenarioIndex = 0,
                        HWND statusWindow = nullptr, std::uint8_t* tally = nullptr) {
    if (evaluate == nullptr) return -1;
    std::uint8_t localTally = 0;
    const HCURSOR before = GetCursor();
    const std::int32_t result =
        evaluate(records.record.data(), records.options.data(), scenarioIndex, statusWindow,
                 tally != nullptr ? tally : &localTally);
    EXPECT_EQ(GetCursor(), before) << "the call did not restore the host's cursor";
    return result;
  }

  std::string path;
  HMODULE module = nullptr;
  ObjectEvaluateFunction evaluate = nullptr;
};

}  // namespace gyrocap::testing
