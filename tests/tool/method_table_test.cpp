// The method table: every entry found by its name and its id, the pairs
// that compare takes, and each method's grading as the outputs give it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "methods/method_table.h"

namespace gyrocap::tool {
namespace {

// Checks the method table through its lookups by name and by id, its parser for a pair of names,
// and the grading that an entry carries. The first and last tests loop over the table, so an entry
// added later is held to the same expectations; the middle one works from a written list of cases.
// The tests share no state and can run in any order.
TEST(MethodTable, EveryEntryIsFoundByItsNameAndItsId) {
  std::set<std::string> names;
  for (const MethodAdapter& method : MethodTable()) {
    SCOPED_TRACE(method.name);
    EXPECT_TRUE(names.insert(method.name).second) << "a name given twice";
    // Addresses are compared, not contents, so a lookup that gave back a copy of the entry would
    // fail.
    EXPECT_EQ(FindMethod(method.name), &method);
    EXPECT_EQ(&MethodOf(method.id), &method);
    EXPECT_STREQ(MethodName(method.id), method.name);
  }
  EXPECT_EQ(&DefaultMethod(), &MethodTable().front());
  EXPECT_TRUE(HostLibraryMethod().hostLibrary);
  EXPECT_EQ(FindMethod("FHWA"), nullptr);
  EXPECT_EQ(FindMethod(""), nullptr);
  EXPECT_EQ(MethodChoices(Language::kEnglish), "fhwa or hcm7");
}

TEST(MethodTable, ComparePairsAreTwoDifferentNamesSeparatedByAComma) {
  struct Case {
    const char* names;
    const char* first;  // null: refused
    const char* second;
  };
  const Case cases[] = {
      {"fhwa,hcm7", "fhwa", "hcm7"},    {"hcm7,fhwa", "hcm7", "fhwa"},
      {"fhwa,fhwa", nullptr, nullptr},  {"fhwa", nullptr, nullptr},
      {"fhwa,", nullptr, nullptr},      {"fhwa, hcm7", nullptr, nullptr},
      {"fhwa,hcm7,", nullptr, nullptr}, {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    const auto pair = ParseMethodPair(c.names);
    // Stops the test at a wrong verdict; past this line an empty pair is a refusal that the case
    // expects.
    ASSERT_EQ(pair.has_value(), c.first != nullptr);
    if (!pair) continue;
    EXPECT_STREQ(pair->first->name, c.first);
    EXPECT_STREQ(pair->second->name, c.second);
  }
  const MethodPair given = *ParseMethodPair(kDefaultComparedMethods);
  EXPECT_EQ(DifferenceTitle(given), "HCM-FHWA");
  EXPECT_EQ(DifferenceTitle({given.second, given.first}), "FHWA-HCM");
}

// Both methods grade an approach as the outputs always have: the rules'
// bounds, and over capacity from v/c 1 on.
TEST(MethodTable, EachMethodGradesByItsScaleAndItsOverCapacityRule) {
  for (const MethodAdapter& method : MethodTable()) {
    SCOPED_TRACE(method.name);
    const ApproachGrading& grading = method.grading;
    EXPECT_EQ(grading.levelOfService(10.0), 'A');
    // With 10.0 still A and 10.01 already B, a bound belongs to the better level.
    EXPECT_EQ(grading.levelOfService(10.01), 'B');
    EXPECT_EQ(grading.levelOfService(50.01), 'F');
    EXPECT_EQ(grading.levelOfServiceMaxDelay('D'), 35.0);
    EXPECT_TRUE(grading.overCapacity(1.0));
    EXPECT_FALSE(grading.overCapacity(0.999));
    ApproachResult approach;
    approach.capacity = 800.0;
    approach.saturation = 1.0;
    approach.controlDelay = 20.0;
    // The delay of 20 decides the level: v/c 1 sets the over-capacity flag but does not force F.
    MarkApproach(approach, grading);
    EXPECT_EQ(approach.levelOfService, LevelOfService::kC);
    EXPECT_TRUE(approach.overCapacity);
    EXPECT_FALSE(approach.noCapacity);
  }
}

}  // namespace
}  // namespace gyrocap::tool
