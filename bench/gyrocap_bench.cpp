// What one evaluation costs, against what its work must cost.
//
//   1 model floor      the four model stages alone over a prepared record
//   2 evaluate         ObjectEvaluate through the built library, no log, no window
//   3 evaluate+window  the same with a status window that keeps its lines
//   4 evaluate+log     a log and a record that gives the nine warnings
//   5 platform floor   the platform work case 4 must do, alone: open the log
//                      for appending, write and flush nine lines, close it, and
//                      the failed language-library loads the diagnostics make
//   6 scenarios/N      an intersection of N scenarios evaluated in turn
//   7 hcm7 model/E     the HCM 7th-edition method over one scenario, the
//                      manual's example E (hcm7_bench.cpp)
//
// At the end the suite prints the ratios 2/1, 4/5 and 7/1 (each HCM example
// over the FHWA model floor) of this one run.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_model.h"
#include "bench_records.h"
#include "gyrocap/host.h"
#include "record_builder.h"

namespace {

using gyrocap::bench::SetUpBusyIntersection;
using gyrocap::testing::Records;

GyrocapObjectEvaluateFunction Evaluate() {
  static GyrocapObjectEvaluateFunction evaluate = [] {
    void* handle = dlopen(GYROCAP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      std::fprintf(stderr, "%s\n", dlerror());
      std::abort();
    }
    return reinterpret_cast<GyrocapObjectEvaluateFunction>(dlsym(handle, "ObjectEvaluate"));
  }();
  return evaluate;
}

// The most warnings one run gives: the period, and per approach a lane
// coding warning and more than two lanes.
void SetUpNineWarnings(Records& records, const std::string& logPath) {
  SetUpBusyIntersection(records);
  for (int approach = 0; approach < 4; ++approach) records.SetLanes(approach, {1, 0, 3, 0, 0, 0});
  records.SetDouble(gyrocap::layout::periodHours, 0, 0.5);
  records.SetText(gyrocap::layout::logPath, logPath);
  records.SetUInt8(gyrocap::layout::warningLevel, 1);
}

const std::string& LogPath() {
  static const std::string path = [] {
    char name[64];
    std::snprintf(name, sizeof name, "/tmp/gyrocap-bench-%d.log", static_cast<int>(getpid()));
    return std::string(name);
  }();
  return path;
}

// Appending keeps the file growing; start it afresh now and then, untimed.
void TruncateLogNowAndThen(benchmark::State& state, std::int64_t iteration) {
  if (iteration % 4096 != 0) return;
  state.PauseTiming();
  std::FILE* file = std::fopen(LogPath().c_str(), "w");
  if (file != nullptr) std::fclose(file);
  state.ResumeTiming();
}

void BM_ModelFloor(benchmark::State& state) {
  Records records;
  SetUpBusyIntersection(records);
  for (auto _ : state) {
    gyrocap::bench::RunModelStages(records);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ModelFloor)->Name("1_model_floor");

void BM_Evaluate(benchmark::State& state) {
  Records records;
  SetUpBusyIntersection(records);
  std::uint8_t tally = 0;
  for (auto _ : state) {
    Evaluate()(records.record.data(), records.options.data(), 0, nullptr, &tally);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Evaluate)->Name("2_evaluate");

struct KeepingWindow {
  GyrocapWindow window{&Procedure};
  std::vector<std::string> lines;
  static std::intptr_t Procedure(GyrocapWindow* self, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    auto* keeping = reinterpret_cast<KeepingWindow*>(self);
    switch (message) {
      case GYROCAP_STATUS_GET_LINE_COUNT:
        return static_cast<std::intptr_t>(keeping->lines.size());
      case GYROCAP_STATUS_GET_LINE:
        if (wParam < keeping->lines.size()) {
          std::snprintf(reinterpret_cast<char*>(lParam), GYROCAP_STATUS_LINE_BUFFER, "%s",
                        keeping->lines[wParam].c_str());
        }
        return 0;
      case GYROCAP_STATUS_APPEND_LINE:
        keeping->lines.emplace_back(reinterpret_cast<const char*>(lParam));
        return 0;
      default:
        return 0;
    }
  }
};

void BM_EvaluateWithWindow(benchmark::State& state) {
  Records records;
  SetUpBusyIntersection(records);
  KeepingWindow status;
  std::uint8_t tally = 0;
  for (auto _ : state) {
    Evaluate()(records.record.data(), records.options.data(), 0, &status.window, &tally);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EvaluateWithWindow)->Name("3_evaluate_window");

void BM_EvaluateWithLog(benchmark::State& state) {
  Records records;
  SetUpNineWarnings(records, LogPath());
  std::uint8_t tally = 0;
  std::int64_t iteration = 0;
  for (auto _ : state) {
    TruncateLogNowAndThen(state, iteration++);
    Evaluate()(records.record.data(), records.options.data(), 0, nullptr, &tally);
  }
}
BENCHMARK(BM_EvaluateWithLog)->Name("4_evaluate_log");

// The same nine lines, written as the diagnostics must write them.
void BM_PlatformFloor(benchmark::State& state) {
  Records records;
  SetUpNineWarnings(records, LogPath());
  std::vector<std::string> lines;
  {
    std::remove(LogPath().c_str());
    std::uint8_t tally = 0;
    Evaluate()(records.record.data(), records.options.data(), 0, nullptr, &tally);
    std::FILE* file = std::fopen(LogPath().c_str(), "rb");
    char line[4096];
    while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr)
      lines.emplace_back(line);
    if (file != nullptr) std::fclose(file);
  }
  if (lines.size() != 9) state.SkipWithError("the record did not give nine warnings");
  // Per warning the prefix and the message are translated: two load attempts.
  const int loadAttempts = 2 * static_cast<int>(lines.size());
  std::int64_t iteration = 0;
  for (auto _ : state) {
    TruncateLogNowAndThen(state, iteration++);
    std::FILE* file = std::fopen(LogPath().c_str(), "a");
    for (const std::string& line : lines) {
      std::fputs(line.c_str(), file);
      std::fflush(file);
    }
    std::fclose(file);
    for (int attempt = 0; attempt < loadAttempts; ++attempt) {
      benchmark::DoNotOptimize(dlopen("WORDBANK.DLL", RTLD_NOW | RTLD_LOCAL));
    }
  }
}
BENCHMARK(BM_PlatformFloor)->Name("5_platform_floor");

void BM_Scenarios(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Records records(count);
  for (int scenario = 0; scenario < count; ++scenario) SetUpBusyIntersection(records, scenario);
  std::uint8_t tally = 0;
  for (auto _ : state) {
    for (int scenario = 0; scenario < count; ++scenario) {
      Evaluate()(records.record.data(), records.options.data(), scenario, nullptr, &tally);
    }
    benchmark::ClobberMemory();
  }
  // Seconds per scenario evaluated.
  state.counters["per_scenario"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_Scenarios)->Name("6_scenarios")->Arg(1)->Arg(16)->Arg(256);

// The floor of case 6: the model alone over the same records. What grows
// with the number of scenarios here is the data's way through the caches
// (each scenario's fields lie 11247 bytes from the next), not the frame.
void BM_ScenariosFloor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Records records(count);
  for (int scenario = 0; scenario < count; ++scenario) SetUpBusyIntersection(records, scenario);
  for (auto _ : state) {
    for (int scenario = 0; scenario < count; ++scenario) {
      gyrocap::bench::RunModelStages(records, scenario);
    }
    benchmark::ClobberMemory();
  }
  state.counters["per_scenario"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScenariosFloor)->Name("6_scenarios_floor")->Arg(1)->Arg(16)->Arg(256);

// Keeps every case's time per iteration (the median when repetitions are
// asked for) so the ratios come from this one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // A case with arguments by its name and them ("7_hcm7_model/1").
      const std::string name = run.run_name.args.empty()
                                   ? run.run_name.function_name
                                   : run.run_name.function_name + "/" + run.run_name.args;
      if (run.run_type == Run::RT_Iteration && medians_.count(name) == 0) {
        times_[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_.insert(name);
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const char* label, const char* over, const char* under, double target) const {
    const auto a = times_.find(over), b = times_.find(under);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    const double ratio = a->second / b->second;
    std::printf("ratio %s = %.3f (target <= %.1f)%s\n", label, ratio, target,
                ratio <= target ? "" : "  ABOVE TARGET");
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("2/1", "2_evaluate", "1_model_floor", 1.5);
  reporter.PrintRatio("4/5", "4_evaluate_log", "5_platform_floor", 1.3);
  reporter.PrintRatio("7/1 single-lane", "7_hcm7_model/0", "1_model_floor", 2.0);
  reporter.PrintRatio("7/1 multilane", "7_hcm7_model/1", "1_model_floor", 2.0);
  std::remove(LogPath().c_str());
  benchmark::Shutdown();
  return 0;
}
