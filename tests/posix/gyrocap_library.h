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
    static GyrocapLibrary library;
    return library;
  }

  int32_t Evaluate(Records& records, int32_t scenarioIndex = 0,
                   GyrocapWindow* statusWindow = nullptr, uint8_t* tally = nullptr) {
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

  void* handle;
  GyrocapObjectEvaluateFunction evaluate;
  void (*postMessage)(GyrocapWindow*, uint32_t, uintptr_t, intptr_t);
  const void* (*getCursor)();
  const void* (*setCursor)(const void*);

 private:
  GyrocapLibrary() {
    handle = dlopen(GYROCAP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) ADD_FAILURE() << dlerror();
    evaluate = Symbol<GyrocapObjectEvaluateFunction>("ObjectEvaluate");
    postMessage = Symbol<decltype(postMessage)>("GyrocapPostMessage");
    getCursor = Symbol<decltype(getCursor)>("GyrocapGetCursor");
    setCursor = Symbol<decltype(setCursor)>("GyrocapSetCursor");
    Symbol<void (*)(GyrocapMessageBoxHandler)>("GyrocapSetMessageBoxHandler")(&RecordBox);
  }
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
