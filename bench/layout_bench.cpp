// The pictures' text layout over texts of growing length: one word that
// must be cut, and as many short words. The fitted complexity that the
// suite prints beside them should read O(N): a long name costs in
// proportion to its length.
#include <benchmark/benchmark.h>

#include <string>

#include "pictures/svg_writer.h"

namespace {

void BM_WrapOneWord(benchmark::State& state) {
  const std::string word(static_cast<std::size_t>(state.range(0)), 'W');
  for (auto _ : state) benchmark::DoNotOptimize(gyrocap::tool::WrapText(word, 14.0, 700.0, true));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapOneWord)
    ->Name("7_wrap_one_word")
    ->RangeMultiplier(4)
    ->Range(1000, 256000)
    ->Complexity();

void BM_WrapWords(benchmark::State& state) {
  std::string words;
  while (words.size() < static_cast<std::size_t>(state.range(0))) words += "Mill ";
  for (auto _ : state) benchmark::DoNotOptimize(gyrocap::tool::WrapText(words, 14.0, 700.0, true));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapWords)
    ->Name("7_wrap_words")
    ->RangeMultiplier(4)
    ->Range(1000, 256000)
    ->Complexity();

}  // namespace
