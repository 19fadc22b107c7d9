// The layout table against the layout the host depends on: every stretch the
// table does not claim must be exactly one of the host's own stretches.
#include "gyrocap/record_layout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace gyrocap::layout {
namespace {

using Stretch = std::pair<std::uint32_t, std::uint32_t>;  // inclusive

std::vector<Stretch> Unclaimed(Base base, std::uint32_t begin, std::uint32_t end) {
  std::vector<bool> claimed(end, false);
  for (const Field& field : kAllFields) {
    if (field.base != base) continue;
    for (std::uint32_t i = field.offset; i < field.end(); ++i) claimed[i] = true;
  }
  if (base == Base::Record) {
    // Bytes 4..19 of each VehicleMix are the host's.
    for (std::uint32_t a = 0; a < 4; ++a)
      for (std::uint32_t i = 4; i < 20; ++i) claimed[vehicleMix.elementOffset(a) + i] = false;
  }
  std::vector<Stretch> stretches;
  for (std::uint32_t i = begin; i < end; ++i) {
    if (claimed[i]) continue;
    if (!stretches.empty() && stretches.back().second == i - 1) {
      stretches.back().second = i;
    } else {
      stretches.emplace_back(i, i);
    }
  }
  return stretches;
}

TEST(RecordLayout, FixedPartLeavesExactlyTheHostsStretches) {
  std::vector<Stretch> expected = {
      {263, 587}, {612, 1937}, {2082, 2577}, {2586, 2668}, {2797, 3048}};
  for (std::uint32_t a = 0; a < 4; ++a) {
    expected.emplace_back(1938 + 36 * a + 4, 1938 + 36 * a + 19);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Unclaimed(Base::Record, 0, 3049), expected);
}

TEST(RecordLayout, ScenarioFieldsLeaveExactlyTheHostsStretches) {
  const std::vector<Stretch> expected = {{3065, 3072},   {3075, 4760},  {4857, 5605},
                                         {5702, 5893},   {5990, 6085},  {6374, 11765},
                                         {11862, 13301}, {13334, 13763}};
  EXPECT_EQ(Unclaimed(Base::Scenario, 3049, kScenarioFieldsEnd), expected);
}

TEST(RecordLayout, OptionsLeaveExactlyTheHostsStretches) {
  const std::vector<Stretch> expected = {{4, 502}, {507, 634}};
  EXPECT_EQ(Unclaimed(Base::Options, 0, kOptionsSize), expected);
}

TEST(RecordLayout, ScenarioOneLiesOneStrideFurther) {
  unsigned char byte = 0;
  const RecordView view(&byte, 1, &byte);
  EXPECT_EQ(view.scenarioBase() - view.record() + intersectionDelay.offset, 14296);
  EXPECT_EQ(view.scenarioBase() - view.record() + movementVolume.offset, 16008);
}

TEST(RecordLayout, IntersectionNumberIsLittleEndianAtAnOddOffset) {
  std::vector<unsigned char> record(kScenarioFieldsEnd, 0);
  record[261] = 0x39;
  record[262] = 0x30;
  const RecordView view(record.data(), 0, record.data());
  EXPECT_EQ(view.UInt16(intersectionNumber), 12345);
}

}  // namespace
}  // namespace gyrocap::layout
