// The check that lets a translation replace a built-in text: the same
// conversion specifications, in the same order, or the built-in text stays.
#include "diagnostics/format_directives.h"

#include <gtest/gtest.h>

namespace gyrocap::diagnostics {
namespace {

struct ConversionCase {
  const char* label;
  const char* translation;
  const char* builtIn;
  bool same;
};

class SameConversionsTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SameConversionsTest, ComparesTheDirectiveSequences) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(SameConversions(c.translation, c.builtIn), c.same)
      << '"' << c.translation << "\" against \"" << c.builtIn << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameConversionsTest,
    ::testing::Values(
        ConversionCase{"same_text", "Intersection #%u: x", "Intersection #%u: x", true},
        ConversionCase{"other_words", "Kreuzung Nr. %u", "Intersection #%u", true},
        ConversionCase{"no_directives", "Warnung: ", "Warning: ", true},
        ConversionCase{"literal_percent_added", "%u (100%%)", "%u", true},
        ConversionCase{"literal_percent_dropped", "%u", "%u%%", true},
        ConversionCase{"all_parts", "a %-+ #012.5lld b %*.*s", "%-+ #012.5lld %*.*s", true},
        ConversionCase{"flags_in_other_order", "%+-5d", "%-+5d", true},
        ConversionCase{"floating", "%Lg %e %.3f", "%Lg %e %.3f", true},
        ConversionCase{"other_conversion", "Intersection #%d", "Intersection #%u", false},
        ConversionCase{"text_for_number", "Intersection #%s", "Intersection #%u", false},
        ConversionCase{"one_too_many", "%u %u", "%u", false},
        ConversionCase{"one_too_few", "no number", "%u", false},
        ConversionCase{"swapped_order", "%u %s", "%s %u", false},
        ConversionCase{"other_width", "%5u", "%u", false},
        ConversionCase{"other_precision", "%.2s", "%s", false},
        ConversionCase{"width_from_argument", "%*u", "%u", false},
        ConversionCase{"other_length", "%lu", "%u", false},
        ConversionCase{"hh_against_h", "%hhu", "%hu", false},
        ConversionCase{"other_flag", "%-u", "%u", false},
        ConversionCase{"writes_through_argument", "%u%n", "%u", false},
        ConversionCase{"only_write", "%n", "%n", false},
        ConversionCase{"argument_position", "%1$u", "%u", false},
        ConversionCase{"trailing_percent", "%u %", "%u", false},
        ConversionCase{"unknown_conversion", "%y", "%y", false},
        ConversionCase{"percent_with_width", "%5%", "", false},
        ConversionCase{"long_double_integer", "%Lu", "%Lu", false},
        ConversionCase{"long_long_text", "%lls", "%lls", false},
        ConversionCase{"width_overflows_int", "%99999999999u", "%99999999999u", false},
        ConversionCase{"width_at_int_max", "%2147483647u", "%2147483647u", true},
        ConversionCase{"builtin_broken", "%u", "%u %", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DirectiveReader, ReadsEachPartOfASpecification) {
  DirectiveReader reader("x %-08.3lld y %*.*Lf %% %c");
  ConversionSpec directive;
  ASSERT_EQ(reader.Next(directive), DirectiveReader::Result::Directive);
  EXPECT_EQ(directive.flags, 0b10001);  // '-' and '0'
  EXPECT_EQ(directive.width, 8);
  EXPECT_EQ(directive.precision, 3);
  EXPECT_EQ(directive.length, LengthModifier::ll);
  EXPECT_EQ(directive.conversion, 'd');
  ASSERT_EQ(reader.Next(directive), DirectiveReader::Result::Directive);
  EXPECT_EQ(directive.width, ConversionSpec::kFromArgument);
  EXPECT_EQ(directive.precision, ConversionSpec::kFromArgument);
  EXPECT_EQ(directive.length, LengthModifier::L);
  EXPECT_EQ(directive.conversion, 'f');
  ASSERT_EQ(reader.Next(directive), DirectiveReader::Result::Directive);
  EXPECT_EQ(directive.conversion, 'c');
  EXPECT_EQ(directive.width, ConversionSpec::kAbsent);
  EXPECT_EQ(reader.Next(directive), DirectiveReader::Result::End);
  EXPECT_EQ(reader.Next(directive), DirectiveReader::Result::End);
}

TEST(DirectiveReader, AnEmptyPrecisionIsZero) {
  DirectiveReader reader("%.s");
  ConversionSpec directive;
  ASSERT_EQ(reader.Next(directive), DirectiveReader::Result::Directive);
  EXPECT_EQ(directive.precision, 0);
  EXPECT_FALSE(SameConversions("%.s", "%s"));
  EXPECT_TRUE(SameConversions("%.0s", "%.s"));
}

}  // namespace
}  // namespace gyrocap::diagnostics
