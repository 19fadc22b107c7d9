// The real Gyrocap.dll, loaded from the test program's own folder with
// LoadLibrary and its entry point looked up by name, as the host does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "record_builder.h"

namespace gyrocap::testing {

using ObjectEvaluateFunction = std::int32_t (*)(void* record, void* options,
                                                std::int32_t scenarioIndex, HWND statusWindow,
                                                std::uint8_t* warningTally);

inline std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  return name.substr(0, name.find_last_of('\\') + 1);
}

class GyrocapDll {
 public:
  static GyrocapDll& Get() {
    static GyrocapDll dll;
    return dll;
  }

  std::int32_t Evaluate(Records& records, std::int32_t scenarioIndex = 0,
                        HWND statusWindow = nullptr, std::uint8_t* tally = nullptr) {
    std::uint8_t localTally = 0;
    return evaluate(records.record.data(), records.options.data(), scenarioIndex, statusWindow,
                    tally != nullptr ? tally : &localTally);
  }

  HMODULE module;
  ObjectEvaluateFunction evaluate;

 private:
  GyrocapDll() {
    const std::string path = ProgramFolder() + "Gyrocap.dll";
    module = LoadLibraryA(path.c_str());
    if (module == nullptr) ADD_FAILURE() << "LoadLibrary failed for " << path;
    evaluate = reinterpret_cast<ObjectEvaluateFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "ObjectEvaluate")));
    if (evaluate == nullptr) ADD_FAILURE() << "no ObjectEvaluate in " << path;
  }
};

}  // namespace gyrocap::testing
