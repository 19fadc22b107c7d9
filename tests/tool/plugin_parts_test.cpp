// The pure parts of the plug-ins: %-directives, message files, XML text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "language_choice.h"
#include "message_catalog.h"
#include "xml_text.h"

namespace gyrocap::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(Directives, FromPercentToConversion) {
  const struct {
    const char* format;
    Strings directives;
  } cases[] = {
      {"Intersection #%u [%s]: More than 2 lanes.", {"%u", "%s"}},
      {"Warning: ", {}},
      {"100%% sure, %5.2f%%", {"%5.2f"}},
      {"%-8s|%lu|%*d|%1$s", {"%-8s", "%lu", "%*d", "%1$s"}},
      {"trailing %", {"%"}},
  };
  for (const auto& c : cases) EXPECT_EQ(wordbank::Directives(c.format), c.directives) << c.format;
}

TEST(MessageCatalog, ReadsKeysTextsAndQuotes) {
  Strings complaints;
  wordbank::MessageCatalog catalog = wordbank::MessageCatalog::Parse(
      "  # comment\n"
      "plain =   text with blanks inside   \n"
      "quoted=\"  kept  \"\n"
      "equals = a = b\n"
      "plain = later line wins\n"
      "= no key\n"
      "two words = x\n",
      "m.txt", complaints);
  EXPECT_STREQ(catalog.Translate("plain", "built-in", complaints), "later line wins");
  EXPECT_STREQ(catalog.Translate("quoted", "built-in", complaints), "  kept  ");
  EXPECT_STREQ(catalog.Translate("equals", "built-in", complaints), "a = b");
  EXPECT_STREQ(catalog.Translate("missing", "built-in", complaints), "built-in");
  EXPECT_EQ(complaints, (Strings{"m.txt:6: not a \"key = text\" line; ignored",
                                 "m.txt:7: not a \"key = text\" line; ignored"}));
}

TEST(MessageCatalog, RefusesDifferentDirectivesOnce) {
  Strings complaints;
  wordbank::MessageCatalog catalog = wordbank::MessageCatalog::Parse(
      "same = #%u und %s\nfewer = nur %u\nwider = #%5u\n", "m.txt", complaints);
  EXPECT_STREQ(catalog.Translate("same", "#%u and %s", complaints), "#%u und %s");
  const char* builtIn = "#%u and %s";
  EXPECT_EQ(catalog.Translate("fewer", builtIn, complaints), builtIn);
  EXPECT_EQ(catalog.Translate("fewer", builtIn, complaints), builtIn);
  EXPECT_EQ(catalog.Translate("wider", "#%u", complaints), std::string("#%u"));
  ASSERT_EQ(complaints.size(), 2u);
  EXPECT_EQ(complaints[0],
            "m.txt:2: translation of \"fewer\" refused: its %-directives (%u) differ from the "
            "built-in text's (%u %s); the built-in text is used");
}

// Which message file the language library reads. Beside it lie
// WORDBANK.de.txt and WORDBANK.txt; the German locale's file is found, other
// languages fall back to WORDBANK.txt, a named file is taken as it is.
TEST(MessageFileChoice, LanguageVariableThenLocaleThenDefaultFile) {
  const struct {
    const char* label;
    std::map<std::string, std::string> environment;
    std::string file;
    bool named;
  } cases[] = {
      {"nothing set", {}, "lib/WORDBANK.txt", false},
      {"code", {{"GYROCAP_LANGUAGE", "de"}}, "lib/WORDBANK.de.txt", true},
      {"locale name", {{"GYROCAP_LANGUAGE", "de_DE.UTF-8"}}, "lib/WORDBANK.de.txt", true},
      {"code without a file is still asked for",
       {{"GYROCAP_LANGUAGE", "fr"}},
       "lib/WORDBANK.fr.txt",
       true},
      {"English means the built-in texts", {{"GYROCAP_LANGUAGE", "en_US"}}, "", false},
      {"C.UTF-8 too", {{"GYROCAP_LANGUAGE", "C.UTF-8"}}, "", false},
      {"a file name ending in .txt", {{"GYROCAP_LANGUAGE", "de.txt"}}, "de.txt", true},
      {"a path", {{"GYROCAP_LANGUAGE", "texts/de"}}, "texts/de", true},
      {"no locale name", {{"GYROCAP_LANGUAGE", "german"}}, "german", true},
      {"a bad territory", {{"GYROCAP_LANGUAGE", "de_"}}, "de_", true},
      {"the variable over the locale", {{"GYROCAP_LANGUAGE", "C"}, {"LANG", "de_DE"}}, "", false},
      {"LANG", {{"LANG", "de_DE.UTF-8"}}, "lib/WORDBANK.de.txt", false},
      {"a locale language without a file", {{"LANG", "fr_FR"}}, "lib/WORDBANK.txt", false},
      {"an English locale", {{"LANG", "en_GB.UTF-8"}}, "lib/WORDBANK.txt", false},
      {"LC_ALL first", {{"LC_ALL", "C"}, {"LC_MESSAGES", "de"}}, "lib/WORDBANK.txt", false},
      {"a locale that is no name", {{"LANG", "???"}}, "lib/WORDBANK.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const wordbank::MessageFileChoice choice = wordbank::ChooseMessageFile(
        "lib/",
        [&c](const char* name) {
          const auto found = c.environment.find(name);
          return found == c.environment.end() ? std::string() : found->second;
        },
        [](const std::string& file) {
          return file == "lib/WORDBANK.de.txt" || file == "lib/WORDBANK.txt";
        });
    EXPECT_EQ(choice.file, c.file);
    EXPECT_EQ(choice.named, c.named);
  }
}

TEST(ReportText, EscapesMarkupAndControlCharacters) {
  EXPECT_EQ(report::Escape("a&b<c>\"d\" 'e'"), "a&amp;b&lt;c&gt;&quot;d&quot; &apos;e&apos;");
  EXPECT_EQ(report::Escape("tab\there\x01\x7F"), "tab&#9;here??");
  EXPECT_EQ(report::Escape("\xE4\xFC"), "\xE4\xFC");  // ISO-8859-1 characters as they are
}

TEST(ReportText, NumbersReadBackExactly) {
  EXPECT_EQ(report::Number(2035.2), "2035.2");
  EXPECT_EQ(report::Number(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(report::Number(-0.0), "-0");
  EXPECT_EQ(report::Number(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(report::Number(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(report::Number(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// Number spells out what std::to_chars writes (the WebAssembly build's
// library has no floating-point to_chars); here, where it has, both agree on
// the forms' edges and on doubles of every bit pattern.
TEST(ReportText, NumbersAsToCharsWritesThem) {
  const auto toChars = [](double value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  };
  std::vector<double> values = {0.0,
                                1.0,
                                100.0,
                                1e15,
                                1e16,
                                1e20,
                                1e21,
                                1e22,
                                1e23,
                                0.001,
                                0.0001,
                                1e-5,
                                1.5e-7,
                                123.456,
                                5e-324,
                                1e-300,
                                1.7976931348623157e308,
                                123456789012345683968.0};
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    values.push_back(static_cast<double>(bits % 1000000) / 10.0);
  }
  for (const double value : values) {
    ASSERT_EQ(report::Number(value), toChars(value)) << value;
    ASSERT_EQ(report::Number(-value), toChars(-value)) << value;
  }
}

}  // namespace
}  // namespace gyrocap::testing
