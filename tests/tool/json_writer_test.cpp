// The streaming JSON writer against nlohmann::json's dump: the tool's JSON
// was the library's text before it was written value by value, and readers
// (the tests' expected files among them) hold it byte for byte.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "output/json_writer.h"

namespace gyrocap::tool {
namespace {

using nlohmann::ordered_json;

// Hands a document's values to a sink in its order, as the writers do.
void Replay(JsonSink& out, const ordered_json& value) {
  switch (value.type()) {
    case ordered_json::value_t::object:
      out.BeginObject();
      for (const auto& [key, item] : value.items()) {
        out.Key(key);
        Replay(out, item);
      }
      out.EndObject();
      return;
    case ordered_json::value_t::array:
      out.BeginArray();
      for (const ordered_json& item : value) Replay(out, item);
      out.EndArray();
      return;
    case ordered_json::value_t::string:
      out.Text(value.get_ref<const std::string&>());
      return;
    case ordered_json::value_t::boolean:
      out.Bool(value.get<bool>());
      return;
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned:
      out.Integer(value.get<std::int64_t>());
      return;
    case ordered_json::value_t::number_float:
      out.Number(value.get<double>());
      return;
    default:
      out.Null();
      return;
  }
}

JsonWalk WalkOf(const ordered_json& document) {
  return [&document](JsonSink& out) { Replay(out, document); };
}

TEST(JsonTextWriter, WritesWhatDumpWrites) {
  const double inf = std::numeric_limits<double>::infinity();
  const ordered_json cases[] = {
      ordered_json::object(),
      ordered_json::array(),
      {{"empty", ordered_json::object()}, {"none", ordered_json::array()}, {"null", nullptr}},
      ordered_json::array({ordered_json::array(), ordered_json::array({ordered_json::object()})}),
      // Numbers: whole doubles keep ".0"; the exponent from 1e15 and below
      // 1e-4; the shortest digits that read back; −0; beyond JSON's numbers.
      ordered_json::array({0.0, -0.0, 5.0, 0.1, 1.0 / 3.0, 1e-4, 9.9e-5, 1e15, 1e16, 123456.789,
                           -2.5e-300, 4.9e-324, std::numeric_limits<double>::max(), inf,
                           std::nan("")}),
      ordered_json::array({0, -1, 65535, std::numeric_limits<std::int64_t>::min(), true, false}),
      // Texts: quotes, backslashes, every control character's escape, DEL
      // and a slash as they are, UTF-8 beyond ASCII.
      ordered_json::array({"", "a \"b\" \\c/", std::string("\x01\b\t\n\f\r\x1f\x7f", 8),
                           "Zürich – 北", std::string(1, '\0')}),
      {{"key \"quoted\"\n", {{"deeper", {{"deepest", ordered_json::array({1, {{"x", 2}}})}}}}}},
  };
  for (const ordered_json& document : cases) {
    EXPECT_EQ(JsonTextOf(WalkOf(document), 2), document.dump(2)) << document.dump();
    EXPECT_EQ(JsonTextOf(WalkOf(document), -1), document.dump()) << document.dump();
    EXPECT_EQ(JsonDocumentOf(WalkOf(document)).dump(2), document.dump(2));
    // One level in, as an element of an array: the array's dump without
    // its brackets and its first indent.
    std::string element;
    JsonTextWriter writer(element, 2, 1);
    Replay(writer, document);
    const std::string array = ordered_json::array({document}).dump(2);
    EXPECT_EQ("  " + element, array.substr(2, array.size() - 4)) << document.dump();
  }
}

TEST(JsonTextWriter, RefusesBrokenUtf8AsDumpDoes) {
  const ordered_json document = ordered_json::array({std::string("ab\xff")});
  EXPECT_THROW((void)document.dump(), ordered_json::type_error);
  EXPECT_THROW((void)JsonTextOf(WalkOf(document)), ordered_json::type_error);
}

}  // namespace
}  // namespace gyrocap::tool
