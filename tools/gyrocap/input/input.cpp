// Reading the intersection file: every value is checked where it is read, so
// that a message can name the JSON path of the value at fault and say what
// was expected there.
#include "input.h"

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

// Objects and arrays in one another: an intersection file needs five.
constexpr std::size_t kDeepestNesting = 64;
// The characters of a JSON path that a message shows; a longer one (long
// keys) keeps its end, the value at fault.
constexpr std::size_t kLongestPlace = 200;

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

std::string JoinNames(std::initializer_list<std::string_view> names) {
  std::string joined;
  for (std::string_view name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

// One value of the document with the path that leads to it.
class Node {
 public:
  Node(const json& value, std::string path, const std::string& fileName)
      : value_(value), path_(std::move(path)), fileName_(fileName) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw InputError(fileName_, Place(path_), what);
  }

  [[nodiscard]] const json& value() const { return value_; }
  [[nodiscard]] bool Has(const char* key) const { return value_.contains(key); }

  [[nodiscard]] Node Child(const std::string& key) const {
    return Node(value_.at(key), path_.empty() ? key : path_ + "." + key, fileName_);
  }
  [[nodiscard]] Node Item(std::size_t index) const {
    return Node(value_.at(index), path_ + "[" + std::to_string(index) + "]", fileName_);
  }

  // An object whose keys are all among `allowed`; `what` names the kind of key
  // in the message ("unknown lane type").
  void ExpectObject(std::initializer_list<std::string_view> allowed,
                    TextId what = TextId::kInputUnknownKey) const {
    if (!value_.is_object()) Fail(ExpectedFound(Say(TextId::kInputObject), TypeName(value_)));
    for (const auto& [key, item] : value_.items()) {
      bool known = false;
      for (std::string_view name : allowed) known = known || key == name;
      if (!known) {
        Child(key).Fail(Say(what, {JoinNames(allowed)}));
      }
    }
  }

  // A finite number, at least `minimum` (or above it when `exclusive`).
  [[nodiscard]] double Number(const std::string& meaning, double minimum = 0.0,
                              bool exclusive = false) const {
    if (!value_.is_number()) Fail(ExpectedFound(meaning, TypeName(value_)));
    const double number = value_.get<double>();
    if (!std::isfinite(number)) Fail(ExpectedFound(meaning, value_.dump()));
    if (number < 0.0 && minimum == 0.0) {
      Fail(Say(TextId::kInputNegative, {value_.dump(), meaning}));
    }
    if (number < minimum || (exclusive && number == minimum)) {
      Fail(Say(TextId::kInputOutOfRange, {value_.dump(), meaning}));
    }
    return number;
  }

  [[nodiscard]] double Share(const std::string& meaning) const {
    const double share = Number(meaning);
    if (share > 1.0) Fail(Say(TextId::kInputOutOfRange, {value_.dump(), meaning}));
    return share;
  }

  [[nodiscard]] std::uint64_t WholeNumber(const std::string& meaning, std::uint64_t maximum) const {
    const double number = Number(meaning);
    if (number != std::floor(number)) {
      Fail(Say(TextId::kInputNotWhole, {value_.dump(), meaning}));
    }
    if (number > static_cast<double>(maximum)) {
      Fail(Say(TextId::kInputOutOfRange, {value_.dump(), meaning}));
    }
    return static_cast<std::uint64_t>(number);
  }

  [[nodiscard]] bool Boolean(const std::string& meaning) const {
    if (!value_.is_boolean()) Fail(ExpectedFound(meaning, TypeName(value_)));
    return value_.get<bool>();
  }

  [[nodiscard]] std::string Text(const std::string& meaning) const {
    if (!value_.is_string()) Fail(ExpectedFound(meaning, TypeName(value_)));
    return value_.get<std::string>();
  }

  // A name: a text that every output shows, so short enough to show and
  // free of characters that a terminal, a spreadsheet or XML would obey.
  // `longest`: the most characters it may have, `tooLong` the message beyond them.
  [[nodiscard]] std::string Name(std::size_t longest = kLongestName,
                                 TextId tooLong = TextId::kInputNameTooLong) const {
    std::string name = Text(Say(TextId::kInputText));
    const std::size_t length = CharacterCount(name);
    if (length > longest) {
      Fail(Say(tooLong, {std::to_string(length), std::to_string(longest)}));
    }
    if (const auto hidden = FindHiddenCharacter(name)) {
      Fail(Say(TextId::kInputNameHidden,
               {CodePointName(hidden->codePoint), std::to_string(hidden->position)}));
    }
    return name;
  }

 private:
  const json& value_;
  std::string path_;
  const std::string& fileName_;
};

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

void ReadMovements(const Node& node, std::array<double, kMovements>& values,
                   const std::string& meaning, double* uTurns = nullptr) {
  if (uTurns != nullptr) {
    node.ExpectObject({"left", "through", "right", "u_turn"});
    if (node.Has("u_turn")) *uTurns = node.Child("u_turn").Number(meaning);
  } else {
    node.ExpectObject({"left", "through", "right"});
  }
  for (int m = 0; m < kMovements; ++m) {
    if (node.Has(kMovementNames[m])) values[m] = node.Child(kMovementNames[m]).Number(meaning);
  }
}

// The lane coding in words for a message: "leftthru 1, ritethru 1".
std::string LaneCodingText(const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  std::string text;
  for (std::size_t k = 0; k < layout::kLaneTypes.size(); ++k) {
    if (lanes[k] == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(layout::kLaneTypes[k].name) + " " + std::to_string(lanes[k]);
  }
  return text.empty() ? "no lanes" : text;
}

// A lane assignment must agree with the lane coding: a one-lane entry has
// none, and where the turn lanes say one, the file may not say another.
void CheckLaneAssignment(const Node& hcm, const ApproachInput& approach,
                         const std::string& lanesPath) {
  if (!approach.hcm.laneAssignment) return;
  const Node node = hcm.Child("lane_assignment");
  const std::string given = hcm7::LaneAssignmentName(*approach.hcm.laneAssignment);
  const int entryLanes = GyrocapEntryLaneCount(approach.lanes.data());
  if (entryLanes != 2) {
    node.Fail("lane assignment \"" + given + "\" contradicts " + lanesPath + " (" +
              LaneCodingText(approach.lanes) + ": " + std::to_string(entryLanes) +
              " entry lanes); expected a lane assignment only for a two-lane entry");
  }
  const auto coded = LaneCodingAssignment(approach.lanes);
  // Two exclusive through lanes say no lane assignment of their own.
  const bool turnLanesSayOne = coded && approach.lanes[GYROCAP_LANE_THRU_OFFSET] == 0;
  if (turnLanesSayOne && *coded != *approach.hcm.laneAssignment) {
    node.Fail("lane assignment \"" + given + "\" contradicts " + lanesPath + " (" +
              LaneCodingText(approach.lanes) + ": \"" + hcm7::LaneAssignmentName(*coded) +
              "\"); expected \"" + hcm7::LaneAssignmentName(*coded) + "\" or no lane_assignment");
  }
}

void ReadHcmApproach(const Node& node, ApproachInput& approach, const std::string& lanesPath) {
  node.ExpectObject({"circulating_lanes", "exiting_lanes", "lane_assignment", "left_lane_share",
                     "bypass", "heavy_vehicle_share"});
  HcmApproachInput& hcm = approach.hcm;
  for (const auto& [key, target] : {std::pair{"circulating_lanes", &hcm.circulatingLanes},
                                    std::pair{"exiting_lanes", &hcm.exitingLanes}}) {
    if (!node.Has(key)) continue;
    const Node count = node.Child(key);
    const std::uint64_t lanes = count.WholeNumber("1 or 2 lanes", 2);
    if (lanes == 0) count.Fail("0 is out of range; expected 1 or 2 lanes");
    *target = static_cast<int>(lanes);
  }
  if (node.Has("lane_assignment")) {
    const Node assignment = node.Child("lane_assignment");
    const char* expected = "\"L,TR\", \"LT,R\", \"LT,TR\", \"L,LTR\" or \"LTR,R\"";
    const std::string text = assignment.Text(expected);
    hcm.laneAssignment = hcm7::ParseLaneAssignment(text);
    if (!hcm.laneAssignment) {
      assignment.Fail("unknown lane assignment \"" + text + "\"; expected " + expected);
    }
  }
  if (node.Has("left_lane_share")) {
    hcm.leftLaneShare =
        node.Child("left_lane_share").Share("the left lane's fraction of the entry flow, 0 to 1");
  }
  if (node.Has("bypass")) {
    const Node bypass = node.Child("bypass");
    const char* expected = "\"none\", \"yielding\" or \"nonyielding\"";
    const std::string text = bypass.Text(expected);
    hcm.bypass = hcm7::ParseBypass(text);
    if (!hcm.bypass) bypass.Fail("unknown bypass \"" + text + "\"; expected " + expected);
  }
  if (node.Has("heavy_vehicle_share")) {
    hcm.heavyVehicleShare =
        node.Child("heavy_vehicle_share").Share("a fraction of the volume from 0 to 1");
  }
  CheckLaneAssignment(node, approach, lanesPath);
}

void ReadApproach(const Node& node, ApproachInput& approach, const std::string& path) {
  node.ExpectObject({"lanes", "vehicle_mix", "pedestrians", "bicycles", "hcm"});
  if (node.Has("lanes")) ReadLanes(node.Child("lanes"), approach);
  if (node.Has("vehicle_mix")) ReadVehicleMix(node.Child("vehicle_mix"), approach);
  if (node.Has("pedestrians")) {
    approach.pedestrians = node.Child("pedestrians").Number(Say(TextId::kInputPedestrians));
  }
  if (node.Has("bicycles")) {
    ReadMovements(node.Child("bicycles"), approach.bicycles, Say(TextId::kInputBicycles));
  }
  // After the lanes, whatever the order in the file: the lane assignment is
  // checked against them.
  if (node.Has("hcm")) ReadHcmApproach(node.Child("hcm"), approach, path + ".lanes");
}

void ReadApproaches(const Node& node, IntersectionInput& intersection) {
  node.ExpectObject({"northbound", "eastbound", "southbound", "westbound"},
                    TextId::kInputUnknownApproach);
  for (int a = 0; a < kApproaches; ++a) {
    if (node.Has(kApproachNames[a])) {
      ReadApproach(node.Child(kApproachNames[a]), intersection.approaches[a],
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
    for (int a = 0; a < kApproaches; ++a) {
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

// Either {intercept, slope} or {critical_headway_s, follow_up_headway_s}.
hcm7::CapacityModel ReadCalibration(const Node& node) {
  node.ExpectObject({"intercept", "slope", "critical_headway_s", "follow_up_headway_s"});
  const bool byModel = node.Has("intercept") || node.Has("slope");
  const bool byHeadways = node.Has("critical_headway_s") || node.Has("follow_up_headway_s");
  const char* expected =
      "expected either \"intercept\" and \"slope\" or \"critical_headway_s\" and "
      "\"follow_up_headway_s\"";
  if (byModel == byHeadways) {
    node.Fail(std::string(byModel ? "both forms of calibration given; " : "no calibration; ") +
              expected);
  }
  const char* first = byModel ? "intercept" : "critical_headway_s";
  const char* second = byModel ? "slope" : "follow_up_headway_s";
  for (const char* key : {first, second}) {
    if (!node.Has(key)) node.Fail(std::string("missing \"") + key + "\"; " + expected);
  }
  if (byModel) {
    return {node.Child("intercept").Number("a capacity in PCE/h, above 0", 0.0, true),
            node.Child("slope").Number("a slope per PCE/h, 0 or more")};
  }
  const double critical =
      node.Child("critical_headway_s").Number("a headway in seconds, above 0", 0.0, true);
  const double followUp =
      node.Child("follow_up_headway_s").Number("a headway in seconds, above 0", 0.0, true);
  return hcm7::CalibratedCapacityModel(critical, followUp);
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

void ReadHcm(const Node& node, HcmInput& hcm) {
  node.ExpectObject({"peak_hour_factor", "calibration"});
  if (node.Has("peak_hour_factor")) {
    const Node factor = node.Child("peak_hour_factor");
    const char* meaning = "a peak hour factor above 0, at most 1";
    hcm.peakHourFactor = factor.Number(meaning, 0.0, true);
    if (*hcm.peakHourFactor > 1.0) {
      factor.Fail(factor.value().dump() + " is out of range; expected " + meaning);
    }
  }
  if (node.Has("calibration")) hcm.calibration = ReadCalibration(node.Child("calibration"));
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
  const json document = ParseJson(text, fileName);
  const Node root(document, "", fileName);
  root.ExpectObject({"$schema", "name", "intersection_number", "period_hours", "traffic_side",
                     "approaches", "scenarios", "hcm", "project"});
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
  if (root.Has("approaches")) ReadApproaches(root.Child("approaches"), intersection);
  if (root.Has("hcm")) ReadHcm(root.Child("hcm"), intersection.hcm);
  if (root.Has("project")) intersection.project = ReadProject(root.Child("project"));
  if (!root.Has("scenarios")) root.Fail(Say(TextId::kInputMissingScenarios));
  ReadScenarios(root.Child("scenarios"), intersection);
  return intersection;
}

std::optional<hcm7::LaneAssignment> LaneCodingAssignment(
    const std::array<std::uint8_t, kLaneTypeCount>& lanes) {
  using hcm7::LaneAssignment;
  if (lanes[GYROCAP_LANE_THRU_OFFSET] != 0) {
    if (lanes[GYROCAP_LANE_THRU_OFFSET] == 2) return LaneAssignment::kLeftThroughAndThroughRight;
    return std::nullopt;
  }
  // Exactly one lane of each of two lane types, and nothing else.
  struct Pair {
    unsigned first, second;
    LaneAssignment assignment;
  };
  constexpr Pair kPairs[] = {
      {GYROCAP_LANE_LEFT_THRU_OFFSET, GYROCAP_LANE_RITE_THRU_OFFSET,
       LaneAssignment::kLeftThroughAndThroughRight},
      {GYROCAP_LANE_LEFT_OFFSET, GYROCAP_LANE_RITE_THRU_OFFSET,
       LaneAssignment::kLeftAndThroughRight},
      {GYROCAP_LANE_LEFT_THRU_OFFSET, GYROCAP_LANE_RITE_OFFSET,
       LaneAssignment::kLeftThroughAndRight},
      {GYROCAP_LANE_LEFT_OFFSET, GYROCAP_LANE_LEFT_THRU_RITE_OFFSET,
       LaneAssignment::kLeftAndLeftThroughRight},
      {GYROCAP_LANE_LEFT_THRU_RITE_OFFSET, GYROCAP_LANE_RITE_OFFSET,
       LaneAssignment::kLeftThroughRightAndRight},
  };
  for (const Pair& pair : kPairs) {
    bool matches = true;
    for (unsigned k = 0; k < kLaneTypeCount; ++k) {
      const unsigned expected = k == pair.first || k == pair.second ? 1 : 0;
      matches = matches && lanes[k] == expected;
    }
    if (matches) return pair.assignment;
  }
  return std::nullopt;
}

hcm7::LaneAssignment HcmLaneAssignment(const ApproachInput& approach) {
  if (approach.hcm.laneAssignment) return *approach.hcm.laneAssignment;
  return LaneCodingAssignment(approach.lanes)
      .value_or(hcm7::LaneAssignment::kLeftThroughAndThroughRight);
}

double HcmHeavyVehicleShare(const ApproachInput& approach) {
  if (approach.hcm.heavyVehicleShare) return *approach.hcm.heavyVehicleShare;
  if (!approach.vehicleMixOn) return 0.0;
  return approach.singleUnitShare + approach.trailerTruckShare;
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
