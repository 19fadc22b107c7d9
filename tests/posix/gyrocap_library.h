// The built libgyrocap.so, loaded the way a POSIX host loads it: dlopen by
// path and the entry points looked up by name.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gyrocap/host.h"
#include "record_builder.h"

namespace gyrocap::testing {

struct MessageBoxCall {
  GyrocapWindow* owner;
  std::string text;
  std::string caption;
  uint32_t style;
};

class GyrocapLibrary {
 public:
  static GyrocapLibrary& Get() {
    static GyrocapLibrary library(GYROCAP_LIBRARY_PATH);
    return library;
  }

  // A library loaded from `path`: a copy of libgyrocap.so elsewhere is a
  // module of its own, with its own folder and its own state.
  explicit GyrocapLibrary(const std::string& path) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      ADD_FAILURE() << dlerror();
      return;
    }
    evaluate = Symbol<GyrocapObjectEvaluateFunction>("ObjectEvaluate");
    postMessage = Symbol<decltype(postMessage)>("GyrocapPostMessage");
    getCursor = Symbol<decltype(getCursor)>("GyrocapGetCursor");
    setCursor = Symbol<decltype(setCursor)>("GyrocapSetCursor");
    Symbol<void (*)(GyrocapMessageBoxHandler)>("GyrocapSetMessageBoxHandler")(&RecordBox);
  }
  GyrocapLibrary(const GyrocapLibrary&) = delete;
  GyrocapLibrary& operator=(const GyrocapLibrary&) = delete;

  int32_t Evaluate(Records& records, int32_t scenarioIndex = 0,
                   GyrocapWindow* statusWindow = nullptr, uint8_t* tally = nullptr) {
    if (evaluate == nullptr) return -1;
    uint8_t localTally = 0;
    return evaluate(records.record.data(), records.options.data(), scenarioIndex, statusWindow,
                    tally != nullptr ? tally : &localTally);
  }

  // Message boxes shown since the last call, answered with OK.
  std::vector<MessageBoxCall> TakeMessageBoxes() { return std::exchange(boxes(), {}); }

  template <typename T>
  T Symbol(const char* name) {
    void* address = dlsym(handle, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<T>(address);
  }

  void* handle = nullptr;
  GyrocapObjectEvaluateFunction evaluate = nullptr;
  void (*postMessage)(GyrocapWindow*, uint32_t, uintptr_t, intptr_t) = nullptr;
  const void* (*getCursor)() = nullptr;
  const void* (*setCursor)(const void*) = nullptr;

 private:
  static std::vector<MessageBoxCall>& boxes() {
    static std::vector<MessageBoxCall> calls;
    return calls;
  }
  static int RecordBox(GyrocapWindow* owner, const char* text, const char* caption,
                       uint32_t style) {
    boxes().push_back({owner, text, caption, style});
    return 1;
  }
};

}  // namespace gyrocap::testing
