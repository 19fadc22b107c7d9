// 7 hcm7 model: the HCM 7th-edition method over one scenario, the manual's
// single-lane example with bypass lanes (0) and its multilane example (1).
#include <benchmark/benchmark.h>

#include "example_problems.h"
#include "gyrocap/hcm7/roundabout.h"

namespace {

void BM_Hcm7Model(benchmark::State& state) {
  const gyrocap::hcm7::RoundaboutInput input =
      state.range(0) == 0 ? gyrocap::hcm7::testing::SingleLaneWithBypasses()
                          : gyrocap::hcm7::testing::Multilane();
  for (auto _ : state) {
    gyrocap::hcm7::RoundaboutResult result = gyrocap::hcm7::Evaluate(input);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_Hcm7Model)->Name("7_hcm7_model")->Arg(0)->Arg(1);

}  // namespace
