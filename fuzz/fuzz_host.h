// What the fuzz harnesses share: the built libgyrocap.so loaded as a host
// loads it, a status window that keeps its lines, and the checks that a call
// left the host's bytes alone and wrote only complete log lines.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gyrocap/host.h"
#include "record_builder.h"

// The harness's own checks walk every byte of the records: kept out of the
// coverage the fuzzer steers by, which is the library's, and which they
// would otherwise slow down many times over.
#define GYROCAP_FUZZ_CHECK __attribute__((no_sanitize("coverage")))

namespace gyrocap::fuzzing {

[[noreturn]] inline void Fail(const char* what, std::size_t where = 0) {
  std::fprintf(stderr, "invariant broken: %s (%zu)\n", what, where);
  std::abort();
}

struct Library {
  GyrocapObjectEvaluateFunction evaluate = nullptr;

  static Library& Get() {
    static Library library;
    return library;
  }

 private:
  Library() {
    void* handle = dlopen(GYROCAP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) Fail(dlerror());
    evaluate = reinterpret_cast<GyrocapObjectEvaluateFunction>(dlsym(handle, "ObjectEvaluate"));
    auto setHandler = reinterpret_cast<void (*)(GyrocapMessageBoxHandler)>(
        dlsym(handle, "GyrocapSetMessageBoxHandler"));
    if (evaluate == nullptr || setHandler == nullptr) Fail("entry points missing");
    setHandler([](GyrocapWindow*, const char*, const char*, uint32_t) { return 1; });
  }
};

// How the host's status window misbehaves, if it does.
enum class WindowMood : std::uint8_t { Keeps, GarbageCount, NeverWrites, FillsWithoutZero, Count };

struct StatusWindow {
  GyrocapWindow window{&Procedure};
  WindowMood mood = WindowMood::Keeps;
  std::intptr_t garbage = 0;
  std::vector<std::string> lines;

  static std::intptr_t Procedure(GyrocapWindow* self, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    auto* status = reinterpret_cast<StatusWindow*>(self);
    switch (message) {
      case GYROCAP_STATUS_GET_LINE_COUNT:
        return status->mood == WindowMood::GarbageCount
                   ? status->garbage
                   : static_cast<std::intptr_t>(status->lines.size());
      case GYROCAP_STATUS_GET_LINE: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (status->mood == WindowMood::NeverWrites) return 0;
        if (status->mood == WindowMood::FillsWithoutZero) {
          std::memset(buffer, 'x', GYROCAP_STATUS_LINE_BUFFER);
          return 0;
        }
        if (wParam < status->lines.size()) {
          std::snprintf(buffer, GYROCAP_STATUS_LINE_BUFFER, "%s", status->lines[wParam].c_str());
        }
        return 0;
      }
      case GYROCAP_STATUS_APPEND_LINE: {
        const char* text = reinterpret_cast<const char*>(lParam);
        if (std::strlen(text) > 4095) Fail("status line longer than 4095 characters");
        status->lines.emplace_back(text);
        return 0;
      }
      default:
        return 0;
    }
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line of the log ends in CR LF; returns the number of warning lines
// (the cap message is a message, not a warning).
GYROCAP_FUZZ_CHECK inline std::size_t CheckLogLines(const std::string& log) {
  std::size_t warnings = 0;
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find("\r\n", start);
    if (end == std::string::npos) Fail("log line without CR LF", start);
    const std::string line = log.substr(start, end - start);
    if (line.find('\n') != std::string::npos) Fail("bare LF inside a log line", start);
    if (line.rfind("Warning: ", 0) == 0 &&
        line != "Warning: Too many warnings. Warning messages turned off.") {
      ++warnings;
    }
    start = end + 2;
  }
  return warnings;
}

// Nothing outside the selected scenario's result fields changed.
GYROCAP_FUZZ_CHECK inline void CheckUntouched(testing::Records& after,
                                              const testing::Records& before, int scenario) {
  const std::vector<bool> writable = testing::WritableBytes(after, scenario);
  for (std::size_t i = 0; i < after.record.size(); ++i) {
    if (after.record[i] != before.record[i] && !writable[i]) Fail("host byte changed", i);
  }
  if (after.options != before.options) Fail("options changed");
}

}  // namespace gyrocap::fuzzing
