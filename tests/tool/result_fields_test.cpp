// The catalogue of result fields where it can be wrong in ways no writer's
// test would show: an entry out of its id's place, two figures under one CSV
// header, one JSON key with two titles on the page.
#include "results/result_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace gyrocap::tool {
namespace {

TEST(ResultFields, EachEntryStandsAtItsIdAndIsReadByItsScope) {
  const auto fields = ResultFields();
  ASSERT_EQ(fields.size(), static_cast<std::size_t>(FieldId::kNotEvaluatedMark) + 1);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const ResultField& field = fields[f];
    SCOPED_TRACE(field.key);
    EXPECT_EQ(static_cast<std::size_t>(field.id), f);
    EXPECT_EQ(&FieldOf(field.id), &field);
    ASSERT_NE(field.key, nullptr);
    EXPECT_NE(std::string(field.key), "");
    // A list is built by its writers; every other figure is read by the
    // getter of its own scope, and by no other.
    const bool read = field.kind != FieldKind::kList && field.scope != FieldScope::kComparison;
    EXPECT_EQ(field.ofApproach != nullptr, read && field.scope == FieldScope::kApproach);
    EXPECT_EQ(field.ofLane != nullptr, read && field.scope == FieldScope::kLane);
    EXPECT_EQ(field.ofScenario != nullptr, read && field.scope == FieldScope::kScenario);
    EXPECT_EQ(field.ofMovement != nullptr, read && field.scope == FieldScope::kMovement);
    EXPECT_EQ(field.ofFlowPart != nullptr, read && field.scope == FieldScope::kFlowPart);
    if (field.kind != FieldKind::kNumber) {
      EXPECT_EQ(field.decimals, 0);
    }
  }
}

TEST(ResultFields, KeysAreUniqueInAScopeAndCsvHeadersOverall) {
  std::set<std::pair<FieldScope, std::string>> keys;
  std::set<std::string> headers;
  for (const ResultField& field : ResultFields()) {
    EXPECT_TRUE(keys.insert({field.scope, field.key}).second) << field.key;
    if (field.csvName != nullptr && field.scope != FieldScope::kComparison) {
      EXPECT_TRUE(headers.insert(CsvHeader(field)).second) << CsvHeader(field);
    }
  }
}

// The page shows a result by its key alone, whatever it is a figure of.
TEST(ResultFields, FiguresUnderOneKeyShowAlike) {
  std::map<std::string, const ResultField*> first;
  for (const ResultField& field : ResultFields()) {
    const auto [at, added] = first.insert({field.key, &field});
    if (added) continue;
    const ResultField& other = *at->second;
    SCOPED_TRACE(field.key);
    EXPECT_EQ(field.title, other.title);
    EXPECT_EQ(field.unit, other.unit);
    EXPECT_EQ(field.kind == FieldKind::kNumber, other.kind == FieldKind::kNumber);
    EXPECT_EQ(field.decimals, other.decimals);
  }
}

TEST(ResultFields, PageScriptHoldsEveryKeyOnceWithItsTitleAndDecimals) {
  const std::string script = PageResultTitlesScript();
  for (const ResultField& field : ResultFields()) {
    SCOPED_TRACE(field.key);
    const std::string title =
        std::string("\n  ") + field.key + ": ['" + TextOf(field.title).english;
    const std::size_t at = script.find(title);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(script.find(title, at + 1), std::string::npos);
    const std::string decimals =
        std::string("\n  ") + field.key + ": " + std::to_string(field.decimals) + ",\n";
    EXPECT_EQ(script.find(decimals) != std::string::npos, field.kind == FieldKind::kNumber);
  }
}

}  // namespace
}  // namespace gyrocap::tool
