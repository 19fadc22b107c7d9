#include "input/input_node.h"

namespace gyrocap::tool {
namespace {

using TextId = gyrocap::tool::Text;
using nlohmann::json;

// The characters of a JSON path that a message shows; a longer one (long
// keys) keeps its end, the value at fault.
constexpr std::size_t kLongestPlace = 200;

}  // namespace

std::string TypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return Say(TextId::kInputNull);
    case json::value_t::object:
      return Say(TextId::kInputObject);
    case json::value_t::array:
      return Say(TextId::kInputArray);
    case json::value_t::string:
      return Say(TextId::kInputString);
    case json::value_t::boolean:
      return Say(TextId::kInputBoolean);
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return Say(TextId::kInputNumber);
    default:
      return Say(TextId::kInputUnsupported);
  }
}

// A JSON path in a message; "(top level)" for the empty path.
std::string Place(const std::string& path) {
  if (path.empty()) return Say(TextId::kInputTopLevel);
  if (CharacterCount(path) <= kLongestPlace) return path;
  std::size_t start = path.size();
  for (std::size_t kept = 0; start > 0 && kept < kLongestPlace;) {
    --start;
    if ((static_cast<unsigned char>(path[start]) & 0xC0u) != 0x80u) ++kept;
  }
  return "\u2026" + path.substr(start);
}

std::string ExpectedFound(const std::string& meaning, const std::string& found) {
  return Say(TextId::kInputExpectedFound, {meaning, found});
}

std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string joined;
  for (std::string_view name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace gyrocap::tool
