// Reading the intersection file: every value is checked where it is read, so
// that a message can name the JSON path of the value at fault and say what
// was expected there.
#include "input.h"

#include "input/input_node.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "gyrocap/record_layout.h"
#include "messages/texts.h"

namespace gyrocap::tool {
namespace {

using nlohmann::json;

// Shares of one approach may add up to 1 within the rounding of their decimal digits.
constexpr double kShareSumTolerance = 1e-9;

// The tool's texts; Node has a member named Text.
using TextId = gyrocap::tool::Text;

// The reader's values go through InputNode (input/input_node.h).
using Node = InputNode;

void ReadLanes(const Node& node, ApproachInput& approach) {
  node.ExpectObject({"left", "leftthru", "thru", "ritethru", "rite", "leftthrurite"},
                    TextId::kInputUnknownLaneType);
  for (std::size_t k = 0; k < layout::kLaneTypes.size(); ++k) {
    const std::string name(layout::kLaneTypes[k].name);
    if (node.Has(name.c_str())) {
      approach.lanes[k] =
          static_cast<std::uint8_t>(node.Child(name).WholeNumber(Say(TextId::kInputLanes), 255));
    }
  }
}

void ReadVehicleMix(const Node& node, ApproachInput& approach) {
  node.ExpectObject({"on", "single_unit_share", "trailer_truck_share"});
  approach.vehicleMixOn = true;
  if (node.Has("on"))
    approach.vehicleMixOn = node.Child("on").Boolean(Say(TextId::kInputTrueOrFalse));
  const std::string shareMeaning = Say(TextId::kInputShare);
  if (node.Has("single_unit_share")) {
    approach.singleUnitShare = node.Child("single_unit_share").Share(shareMeaning);
  }
  if (node.Has("trailer_truck_share")) {
    approach.trailerTruckShare = node.Child("trailer_truck_share").Share(shareMeaning);
  }
  const double sum = approach.singleUnitShare + approach.trailerTruckShare;
  if (sum > 1.0 + kShareSumTolerance) {
    node.Fail(Say(TextId::kInputSharesAddUp, {json(sum).dump()}));
  }
}

void ReadMovements(const Node& node, std::array<double, kMovementCount>& values,
                   const std::string& meaning, double* uTurns = nullptr) {
  if (uTurns != nullptr) {
    node.ExpectObject({"left", "through", "right", "u_turn"});
    if (node.Has("u_turn")) *uTurns = node.Child("u_turn").Number(meaning);
  } else {
    node.ExpectObject({"left", "through", "right"});
  }
  for (int m = 0; m < kMovementCount; ++m) {
    if (node.Has(kMovementNames[m])) values[m] = node.Child(kMovementNames[m]).Number(meaning);
  }
}

// The keys of an object that every method reads, then each method's own.
std::vector<std::string_view> KnownKeys(std::initializer_list<std::string_view> shared) {
  std::vector<std::string_view> keys(shared);
  for (const InputSection& section : MethodInputSections()) keys.emplace_back(section.key);
  return keys;
}

void ReadApproach(const Node& node, int a, IntersectionInput& intersection,
                  const std::string& path) {
  ApproachInput& approach = intersection.approaches[a];
  node.ExpectObject(
      KnownKeys({"lanes", "vehicle_mix", "pedestrians", "bicycles", "storage_length"}));
  if (node.Has("storage_length")) {
    approach.storageLength = node.Child("storage_length").Number(Say(TextId::kInputStorageLength));
  }
  if (node.Has("lanes")) ReadLanes(node.Child("lanes"), approach);
  if (node.Has("vehicle_mix")) ReadVehicleMix(node.Child("vehicle_mix"), approach);
  if (node.Has("pedestrians")) {
    approach.pedestrians = node.Child("pedestrians").Number(Say(TextId::kInputPedestrians));
  }
  if (node.Has("bicycles")) {
    ReadMovements(node.Child("bicycles"), approach.bicycles, Say(TextId::kInputBicycles));
  }
  // After the lanes, whatever the order in the file: a method may check its
  // own keys against them.
  for (const InputSection& section : MethodInputSections()) {
    if (node.Has(section.key)) {
      section.readApproach(node.Child(section.key), a, intersection, path + ".lanes");
    }
  }
}

void ReadApproaches(const Node& node, IntersectionInput& intersection) {
  node.ExpectObject({"northbound", "eastbound", "southbound", "westbound"},
                    TextId::kInputUnknownApproach);
  for (int a = 0; a < kApproachCount; ++a) {
    if (node.Has(kApproachNames[a])) {
      ReadApproach(node.Child(kApproachNames[a]), a, intersection,
                   std::string("approaches.") + kApproachNames[a]);
    }
  }
}

ScenarioInput ReadScenario(const Node& node, std::size_t index) {
  node.ExpectObject({"name", "volumes"});
  ScenarioInput scenario;
  scenario.name = "Scenario " + std::to_string(index + 1);
  if (node.Has("name")) scenario.name = node.Child("name").Name();
  if (node.Has("volumes")) {
    const Node volumes = node.Child("volumes");
    volumes.ExpectObject({"northbound", "eastbound", "southbound", "westbound"},
                         TextId::kInputUnknownApproach);
    for (int a = 0; a < kApproachCount; ++a) {
      if (volumes.Has(kApproachNames[a])) {
        ReadMovements(volumes.Child(kApproachNames[a]), scenario.volumes[a],
                      Say(TextId::kInputVehicles), &scenario.uTurns[a]);
      }
    }
  }
  return scenario;
}

void ReadScenarios(const Node& node, IntersectionInput& intersection) {
  if (!node.value().is_array()) {
    node.Fail(ExpectedFound(Say(TextId::kInputScenarioArray), TypeName(node.value())));
  }
  const std::size_t count = node.value().size();
  if (count == 0 || count > kMaxScenarios) {
    node.Fail(
        Say(TextId::kInputScenarioCount, {std::to_string(count), std::to_string(kMaxScenarios)}));
  }
  for (std::size_t s = 0; s < count; ++s) {
    intersection.scenarios.push_back(ReadScenario(node.Item(s), s));
  }
}

// Every text of the project is shown as it is on the page, in JSON and in
// the CSV, so each is checked as a name; the notes may be longer.
ProjectInput ReadProject(const Node& node) {
  node.ExpectObject({"title", "number", "agency", "analyst", "alternative", "date", "notes"});
  ProjectInput project;
  const std::pair<const char*, std::string*> texts[] = {
      {"title", &project.title},
      {"number", &project.number},
      {"agency", &project.agency},
      {"analyst", &project.analyst},
      {"alternative", &project.alternative},
      {"date", &project.date},
  };
  for (const auto& [key, text] : texts) {
    if (node.Has(key)) *text = node.Child(key).Name();
  }
  if (node.Has("notes"))
    project.notes = node.Child("notes").Name(kLongestNotes, TextId::kInputNotesTooLong);
  return project;
}

// "line 3, column 14" of the byte at `offset` (1-based line and column).
std::string Position(const std::string& text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return Say(TextId::kInputPosition, {std::to_string(line), std::to_string(column)});
}

// Hands the text to the parser and counts the bytes it has taken. The parser
// tells what a key is but not where; when it reports a key, it has just read
// the key's closing quote, so the count places the key in the text.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, std::size_t* bytesRead) : at_(at), bytesRead_(bytesRead) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++*bytesRead_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
    return a.at_ == b.at_;
  }

 private:
  const char* at_;
  std::size_t* bytesRead_;
};

// The offset of the opening quote of the string whose closing quote is at
// `closingQuote`. Inside a JSON string every quote is escaped, so the opening
// quote is the nearest one before it that no odd run of backslashes escapes.
std::size_t OpeningQuote(const std::string& text, std::size_t closingQuote) {
  for (std::size_t at = closingQuote; at-- > 0;) {
    if (text[at] != '"') continue;
    std::size_t backslashes = 0;
    while (backslashes < at && text[at - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return at;
  }
  return 0;
}

// Whether the key whose opening quote is at `offset` of the text reads as
// `key` once unescaped.
bool KeyWrittenAt(const std::string& text, std::size_t offset, const std::string& key) {
  std::size_t end = offset + 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  if (end >= text.size()) return false;
  return json::parse(text.begin() + static_cast<std::ptrdiff_t>(offset),
                     text.begin() + static_cast<std::ptrdiff_t>(end) + 1, nullptr, false) == key;
}

// Builds the document in one reading, and refuses on the way what the built
// document would no longer show: a key given twice (the last one would win),
// with both places; and gives a parse error or a number beyond the range of
// a double the JSON path where it happened.
class CheckedDocument final : public nlohmann::json_sax<json> {
 public:
  CheckedDocument(const std::string& text, const std::string& fileName)
      : text_(text), fileName_(fileName) {}

  std::size_t* bytesRead() { return &bytesRead_; }
  json& document() { return document_; }

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  bool number_integer(number_integer_t value) override { return Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t value, const string_t&) override { return Value(value); }
  bool string(string_t& value) override { return Value(std::move(value)); }
  bool binary(binary_t& value) override { return Value(json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(json::value_t::object); }
  bool start_array(std::size_t) override { return Open(json::value_t::array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    Level& object = levels_.back();
    const std::size_t offset = OpeningQuote(text_, bytesRead_ - 1);
    object.hasKey = true;
    object.key = key;
    const auto [member, added] = object.value->get_ref<json::object_t&>().emplace(key, nullptr);
    if (!added) {
      const auto earlier =
          std::find_if(object.keyOffsets.begin(), object.keyOffsets.end(),
                       [&](std::size_t at) { return KeyWrittenAt(text_, at, key); });
      Fail(Say(TextId::kInputKeyTwice,
               {Position(text_, earlier != object.keyOffsets.end() ? *earlier : offset),
                Position(text_, offset)}));
    }
    object.keyOffsets.push_back(offset);
    object.member = &member->second;
    return true;
  }

  bool parse_error(std::size_t position, const std::string& lastToken,
                   const json::exception& error) override {
    if (dynamic_cast<const json::out_of_range*>(&error) != nullptr) {
      Fail(Say(TextId::kInputTooLarge, {lastToken}));
    }
    // The library's message reads "[json.exception.parse_error.101] parse error
    // at line 1, column 2: syntax error ..."; keep what follows the position.
    std::string what = error.what();
    const std::size_t colon = what.find(": ", what.find("parse error"));
    if (colon != std::string::npos) what = what.substr(colon + 2);
    Fail(Say(TextId::kInputMalformed, {Position(text_, position > 0 ? position - 1 : 0), what}));
  }

 private:
  struct Level {
    json* value = nullptr;                  // the object or array being read
    std::size_t valuesRead = 0;             // of an array: the index of the value being read
    bool hasKey = false;                    // of an object: whether a key has been read
    std::string key;                        // and its value is being read
    json* member = nullptr;                 // where that value goes
    std::vector<std::size_t> keyOffsets{};  // where each key was written
  };

  // The path of the value being read: "scenarios[0].volumes", "" at the top level.
  [[nodiscard]] std::string Path() const {
    std::string path;
    for (const Level& level : levels_) {
      if (level.value->is_array()) {
        path.append("[").append(std::to_string(level.valuesRead)).append("]");
      } else if (level.hasKey) {
        path += (path.empty() ? "" : ".") + level.key;
      }
    }
    return path;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw InputError(fileName_, Place(Path()), what);
  }

  // Where the next value goes: the document, the array's end, or the member
  // whose key was just read.
  json* Put(json&& value) {
    if (levels_.empty()) {
      document_ = std::move(value);
      return &document_;
    }
    Level& parent = levels_.back();
    if (parent.value->is_array()) {
      parent.value->push_back(std::move(value));
      return &parent.value->back();
    }
    *parent.member = std::move(value);
    return parent.member;
  }

  bool Value(json&& value) {
    Put(std::move(value));
    return EndValue();
  }

  bool Open(json::value_t type) {
    if (levels_.size() >= kDeepestNesting) {
      Fail(Say(TextId::kInputTooDeep, {std::to_string(kDeepestNesting)}));
    }
    json* opened = Put(json(type));
    levels_.push_back(Level{opened, 0, false, "", nullptr, {}});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    return EndValue();
  }

  // A value is complete: its array moves on to the next index, its object to the next key.
  bool EndValue() {
    if (levels_.empty()) return true;
    Level& parent = levels_.back();
    if (parent.value->is_array()) {
      ++parent.valuesRead;
    } else {
      parent.hasKey = false;
      parent.key.clear();
    }
    return true;
  }

  const std::string& text_;
  const std::string& fileName_;
  std::size_t bytesRead_ = 0;
  json document_;
  std::vector<Level> levels_;
};

json ParseJson(const std::string& text, const std::string& fileName) {
  CheckedDocument document(text, fileName);
  json::sax_parse(CountingIterator(text.data(), document.bytesRead()),
                  CountingIterator(text.data() + text.size(), document.bytesRead()), &document);
  return std::move(document.document());
}

// Up to `limit` bytes of `in`, fewer where it ends before.
std::string ReadAtMost(std::istream& in, std::size_t limit) {
  std::string text;
  char buffer[1 << 16];
  while (text.size() < limit && in) {
    in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, limit - text.size())));
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

// `$schema` names this format's schema, by its id or by a path or address
// that ends in it ("../docs/intersection.schema.json"); a file written for
// another format is refused before any of it is read as ours.
void ExpectOurSchema(const Node& schema) {
  const std::string text = schema.Text(Say(TextId::kInputText));
  const std::string_view id = kSchemaId;
  const bool ours = text.size() >= id.size() &&
                    text.compare(text.size() - id.size(), id.size(), id) == 0 &&
                    (text.size() == id.size() || text[text.size() - id.size() - 1] == '/');
  if (!ours) schema.Fail(Say(TextId::kInputOtherSchema, {kSchemaId, kSchemaId}));
}

}  // namespace

IntersectionInput ParseIntersection(const std::string& text, const std::string& fileName) {
  if (text.size() > kLargestFile) {
    throw InputError(Say(Text::kErrorFileTooLarge, {fileName, kLargestFileText, kLargestFileText}));
  }
  return ReadIntersection(ParseJson(text, fileName), fileName);
}

IntersectionInput ReadIntersection(const json& document, const std::string& fileName) {
  const Node root(document, "", fileName);
  // The methods' sections, then the project, which no method reads.
  std::vector<std::string_view> keys =
      KnownKeys({"$schema", "name", "intersection_number", "period_hours", "traffic_side",
                 "approaches", "scenarios", "units", "queue_spacing"});
  keys.emplace_back("project");
  root.ExpectObject(keys);
  if (root.Has("$schema")) ExpectOurSchema(root.Child("$schema"));
  IntersectionInput intersection;
  if (root.Has("name")) intersection.name = root.Child("name").Name();
  if (root.Has("intersection_number")) {
    intersection.number =
        static_cast<std::uint16_t>(root.Child("intersection_number")
                                       .WholeNumber(Say(TextId::kInputIntersectionNumber), 65535));
  }
  if (root.Has("period_hours")) {
    intersection.periodHours =
        root.Child("period_hours").Number(Say(TextId::kInputPeriod), 0.0, true);
  }
  if (root.Has("traffic_side")) {
    const Node side = root.Child("traffic_side");
    const std::string text = side.Text(Say(TextId::kInputRightOrLeft));
    if (text != "right" && text != "left") side.Fail(Say(TextId::kInputUnknownSide, {text}));
    intersection.leftHandTraffic = text == "left";
  }
  if (root.Has("units")) {
    const Node units = root.Child("units");
    const std::string text = units.Text(Say(TextId::kInputUsOrMetric));
    if (text != "us" && text != "metric") units.Fail(Say(TextId::kInputUnknownUnits, {text}));
    intersection.units = text == "us" ? LengthUnit::kFeet : LengthUnit::kMetres;
  }
  if (root.Has("queue_spacing")) {
    intersection.queueSpacing =
        root.Child("queue_spacing").Number(Say(TextId::kInputQueueSpacing), 0.0, true);
  }
  if (root.Has("approaches")) ReadApproaches(root.Child("approaches"), intersection);
  for (const InputSection& section : MethodInputSections()) {
    if (root.Has(section.key)) section.readIntersection(root.Child(section.key), intersection);
  }
  if (root.Has("project")) intersection.project = ReadProject(root.Child("project"));
  if (!root.Has("scenarios")) root.Fail(Say(TextId::kInputMissingScenarios));
  ReadScenarios(root.Child("scenarios"), intersection);
  return intersection;
}

std::string LaneCodingText(const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  std::string text;
  for (std::size_t k = 0; k < layout::kLaneTypes.size(); ++k) {
    if (lanes[k] == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(layout::kLaneTypes[k].name) + " " + std::to_string(lanes[k]);
  }
  return text.empty() ? "no lanes" : text;
}

const char* LengthUnitName(LengthUnit unit) { return unit == LengthUnit::kFeet ? "us" : "metric"; }

const char* LengthUnitSymbol(LengthUnit unit) { return unit == LengthUnit::kFeet ? "ft" : "m"; }

double DefaultQueueSpacing(LengthUnit unit) { return unit == LengthUnit::kFeet ? 25.0 : 7.6; }

bool IntersectionInput::QueueLengthsShown() const {
  if (units || queueSpacing) return true;
  return std::any_of(approaches.begin(), approaches.end(), [](const ApproachInput& approach) {
    return approach.storageLength.has_value();
  });
}

IntersectionInput ReadIntersectionFile(const std::string& fileName) {
  if (fileName == kStandardInput) {
    return ParseIntersection(ReadAtMost(std::cin, kLargestFile + 1), kStandardInputName);
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fileName, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    throw InputError(Say(Text::kErrorNoSuchFile, {fileName}));
  }
  if (status.type() == std::filesystem::file_type::directory) {
    throw InputError(Say(Text::kErrorIsFolder, {fileName}));
  }
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw InputError(Say(Text::kErrorCannotRead, {fileName}));
  // One byte beyond the limit tells a file that is too large, and a device
  // without end (/dev/zero) is read no further.
  const std::string text = ReadAtMost(file, kLargestFile + 1);
  if (file.bad()) throw InputError(Say(Text::kErrorCannotRead, {fileName}));
  return ParseIntersection(text, fileName);
}

}  // namespace gyrocap::tool
