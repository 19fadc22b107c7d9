// The method evaluates a scenario without a heap allocation: a study of
// many scenarios pays for the arithmetic only. Every operator new of this
// test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "example_problems.h"
#include "gyrocap/hcm7/roundabout.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace gyrocap::hcm7 {
namespace {

TEST(Hcm7Evaluation, AllocatesNothing) {
  for (const bool leftHand : {false, true}) {
    for (RoundaboutInput input : {testing::SingleLaneWithBypasses(), testing::Multilane()}) {
      input.leftHandTraffic = leftHand;
      const long before = allocations.load();
      const RoundaboutResult result = Evaluate(input);
      EXPECT_EQ(allocations.load() - before, 0) << "left-hand " << leftHand;
      EXPECT_TRUE(result.intersectionDelay.has_value());
    }
  }
}

}  // namespace
}  // namespace gyrocap::hcm7
