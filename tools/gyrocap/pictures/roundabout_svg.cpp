#include "pictures/roundabout_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "pictures/level_of_service.h"
#include "pictures/palette.h"
#include "pictures/svg_writer.h"
#include "results/result_fields.h"
#include "text/field_text.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

constexpr double kWidth = 840.0;
// Without notes; each line of notes below the roundabout adds kNoteLine.
constexpr double kBaseHeight = 850.0;
constexpr double kNoteLine = 17.0;
constexpr double kNoteFont = 12.0;
constexpr double kMargin = 40.0;
constexpr double kCentreX = 420.0;
constexpr double kCentreY = 440.0;
constexpr double kIslandRadius = 62.0;
constexpr double kRingRadius = 112.0;  // outer edge of the circulatory roadway
constexpr double kHalfRoad = 46.0;     // one direction of a leg
constexpr double kLegLength = 300.0;   // from the centre to the leg's end
constexpr double kBoxWidth = 272.0;
constexpr double kBoxHeight = 133.0;
constexpr double kBoxDistance = 196.0;  // from the centre along the leg
constexpr double kBoxGap = 18.0;        // between the road and the box
constexpr double kStripWidth = 36.0;    // the level-of-service strip of a box
constexpr double kBypassInner = 4.0;    // a bypass lane beside the entry, across from its edge
constexpr double kBypassOuter = 15.0;

constexpr char kGround[] = "#f3f5f0";
constexpr char kRoad[] = "#cfd3d8";
constexpr char kRoadEdge[] = "#8f969e";
constexpr char kIslandGrass[] = "#e3ecd9";
constexpr char kUndefinedFill[] = "#bdbdbd";
constexpr char kUndefinedBox[] = "#eeeeee";
constexpr char kWarningInk[] = "#b2182b";

struct Vector {
  double x, y;
};
Vector operator*(double s, Vector v) { return {s * v.x, s * v.y}; }
Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y}; }

constexpr Vector kCentre = {kCentreX, kCentreY};

// Screen directions (y grows downwards) from the centre to the leg at which
// each approach enters: northbound traffic enters at the south leg.
constexpr std::array<Vector, kApproachCount> kLegDirection = {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
constexpr std::array<Text, kApproachCount> kLegText = {
    Text::kPictureSouthLeg, Text::kPictureWestLeg, Text::kPictureNorthLeg, Text::kPictureEastLeg};

// The side of the leg on which traffic enters: to the right of the direction
// of travel with right-hand traffic, to the left with left-hand traffic.
Vector EntrySide(int approach, bool leftHand) {
  const Vector travel = -1.0 * kLegDirection[approach];
  const Vector right = {-travel.y, travel.x};
  return leftHand ? -1.0 * right : right;
}

std::string Point(Vector p) { return Coordinate(p.x) + "," + Coordinate(p.y); }

std::string Polygon(std::initializer_list<Vector> points) {
  std::string text;
  for (Vector p : points) {
    if (!text.empty()) text += ' ';
    text += Point(p);
  }
  return text;
}

// Dark text on the light levels, white on the dark ends of the scale.
const char* TextOn(const LosBand& band) { return band.dark ? kInkOnDark : kInk; }

bool IsBypass(const LaneResult& lane) { return lane.lane == LaneKind::kBypass; }

// The level of a lane, an approach: the method's letter where it gives one,
// else the letter of the delay.
const LosBand& BandOf(LevelOfService level) { return LosBandOf(static_cast<char>(level)); }

const LosBand& BandOf(LevelOfService level, const std::optional<double>& delay) {
  if (level != LevelOfService::kNone) return BandOf(level);
  return LosBandOf(delay.value_or(NAN), kRulesGrading);
}

// The rectangle between `from` and `to` along the leg and between two
// offsets across it.
std::string LegStrip(int approach, double from, double to, Vector side, double inner,
                     double outer) {
  const Vector along = kLegDirection[approach];
  return Polygon({kCentre + from * along + inner * side, kCentre + to * along + inner * side,
                  kCentre + to * along + outer * side, kCentre + from * along + outer * side});
}

// Lane by lane (HCM): each entry lane in the colour of its own level, left to
// right as the driver sees them, and a bypass lane beside the entry, on its
// kerb side, apart from it.
void DrawLaneLevels(SvgWriter& svg, int a, Vector side, bool leftHand,
                    const ApproachResult& approach) {
  std::vector<const LaneResult*> entryLanes;
  const LaneResult* bypass = nullptr;
  for (const LaneResult& lane : approach.lanes) {
    if (IsBypass(lane)) {
      bypass = &lane;
    } else {
      entryLanes.push_back(&lane);
    }
  }
  const auto count = static_cast<double>(entryLanes.size());
  for (std::size_t k = 0; k < entryLanes.size() && count > 1; ++k) {
    // The driver's left lane lies next to the centre line with right-hand
    // traffic, at the kerb with left-hand traffic.
    const double slot = leftHand ? count - 1 - static_cast<double>(k) : static_cast<double>(k);
    const double inner = kHalfRoad * slot / count + 2;
    const double outer = kHalfRoad * (slot + 1) / count - 2;
    svg.Empty("polygon", {{"points", LegStrip(a, kRingRadius, kLegLength, side, inner, outer)},
                          {"fill", BandOf(entryLanes[k]->levelOfService).colour},
                          {"fill-opacity", "0.95"}});
  }
  if (bypass == nullptr) return;
  svg.Empty("polygon", {{"points", LegStrip(a, kRingRadius - 10, kLegLength, side,
                                            kHalfRoad + kBypassInner, kHalfRoad + kBypassOuter)},
                        {"fill", BandOf(bypass->levelOfService).colour},
                        {"stroke", kRoadEdge},
                        {"stroke-width", "1"},
                        {"stroke-dasharray", bypass->yields ? "6 3" : "none"}});
}

void DrawLegs(SvgWriter& svg, const IntersectionInput& intersection, const ScenarioResult& result) {
  svg.Open("g", {{"id", svg.Id("legs")}});
  for (int a = 0; a < kApproachCount; ++a) {
    const Vector side = EntrySide(a, intersection.leftHandTraffic);
    const ApproachResult& approach = result.approaches[a];
    if (approach.absent) continue;
    const char* entryFill = approach.evaluated()
                                ? BandOf(approach.levelOfService, approach.controlDelay).colour
                                : kUndefinedFill;
    svg.Empty("polygon", {{"points", LegStrip(a, 0, kLegLength, side, -kHalfRoad, kHalfRoad)},
                          {"fill", kRoad},
                          {"stroke", kRoadEdge},
                          {"stroke-width", "1.5"}});
    svg.Empty("polygon",
              {{"points", LegStrip(a, kIslandRadius, kLegLength, side, 2, kHalfRoad - 2)},
               {"fill", entryFill},
               {"fill-opacity", "0.85"}});
    DrawLaneLevels(svg, a, side, intersection.leftHandTraffic, approach);
    // Lane lines between the entry lanes, and the line between the directions.
    const int lanes = approach.entryLanes;
    for (int l = 1; l < lanes && lanes <= 4; ++l) {
      const double offset = kHalfRoad * l / lanes;
      svg.Empty("line",
                {{"x1", Coordinate((kCentre + kRingRadius * kLegDirection[a] + offset * side).x)},
                 {"y1", Coordinate((kCentre + kRingRadius * kLegDirection[a] + offset * side).y)},
                 {"x2", Coordinate((kCentre + kLegLength * kLegDirection[a] + offset * side).x)},
                 {"y2", Coordinate((kCentre + kLegLength * kLegDirection[a] + offset * side).y)},
                 {"stroke", "#ffffff"},
                 {"stroke-width", "2"},
                 {"stroke-dasharray", "10 8"}});
    }
    const Vector start = kCentre + kRingRadius * kLegDirection[a];
    const Vector end = kCentre + kLegLength * kLegDirection[a];
    svg.Empty("line", {{"x1", Coordinate(start.x)},
                       {"y1", Coordinate(start.y)},
                       {"x2", Coordinate(end.x)},
                       {"y2", Coordinate(end.y)},
                       {"stroke", "#ffffff"},
                       {"stroke-width", "3"}});
  }
  svg.Close();
}

// An arrow on the entry, pointing into the circle.
void DrawEntryArrow(SvgWriter& svg, int approach, Vector side) {
  const Vector along = kLegDirection[approach];
  const Vector mid = kCentre + (kHalfRoad / 2.0) * side;
  const double tail = kLegLength - 30.0;
  const double head = kRingRadius + 22.0;
  const double neck = head + 22.0;
  svg.Empty(
      "polygon",
      {{"points", Polygon({mid + tail * along + 4.0 * side, mid + neck * along + 4.0 * side,
                           mid + neck * along + 11.0 * side, mid + head * along,
                           mid + neck * along + -11.0 * side, mid + neck * along + -4.0 * side,
                           mid + tail * along + -4.0 * side})},
       {"fill", "#ffffff"},
       {"stroke", kInk},
       {"stroke-width", "1"},
       {"stroke-opacity", "0.5"}});
}

// Arcs with arrow heads on the circulatory roadway, between the legs:
// counterclockwise with right-hand traffic, clockwise with left-hand traffic.
void DrawCirculation(SvgWriter& svg, bool leftHand) {
  constexpr double kPi = 3.14159265358979323846;
  const double radius = (kIslandRadius + kRingRadius) / 2.0;
  // On the screen, with y downwards, a growing angle turns clockwise.
  const double turn = leftHand ? 1.0 : -1.0;
  svg.Open(
      "g",
      {{"id", svg.Id("circulation")}, {"fill", "none"}, {"stroke", kInk}, {"stroke-width", "3"}});
  for (double centre : {45.0, 135.0, 225.0, 315.0}) {
    const double from = (centre - turn * 16.0) * kPi / 180.0;
    const double to = (centre + turn * 16.0) * kPi / 180.0;
    const Vector start = kCentre + radius * Vector{std::cos(from), std::sin(from)};
    const Vector end = kCentre + radius * Vector{std::cos(to), std::sin(to)};
    svg.Empty("path",
              {{"d", "M " + Point(start) + " A " + Coordinate(radius) + " " + Coordinate(radius) +
                         " 0 0 " + (leftHand ? "1 " : "0 ") + Point(end)}});
    const Vector tangent = turn * Vector{-std::sin(to), std::cos(to)};
    const Vector normal = {-tangent.y, tangent.x};
    svg.Empty("polygon",
              {{"points", Polygon({end + 9.0 * tangent, end + 7.0 * normal, end + -7.0 * normal})},
               {"fill", kInk},
               {"stroke", "none"}});
  }
  svg.Close();
}

void DrawRing(SvgWriter& svg, const ScenarioResult& result) {
  svg.Empty("circle", {{"cx", Coordinate(kCentreX)},
                       {"cy", Coordinate(kCentreY)},
                       {"r", Coordinate(kRingRadius)},
                       {"fill", kRoad},
                       {"stroke", kRoadEdge},
                       {"stroke-width", "1.5"}});
  const bool evaluated = result.intersectionDelay.has_value();
  // No level (no approach evaluated) is drawn as the worst.
  const LosBand& band = BandOf(result.levelOfService);
  svg.Empty("circle", {{"cx", Coordinate(kCentreX)},
                       {"cy", Coordinate(kCentreY)},
                       {"r", Coordinate(kIslandRadius)},
                       {"fill", evaluated ? band.colour : kIslandGrass},
                       {"stroke", kRoadEdge},
                       {"stroke-width", "1.5"}});
  const char* ink = evaluated ? TextOn(band) : kInk;
  svg.Text(
      kCentreX, kCentreY - 14, Say(Text::kPictureLos, {LevelText(result.levelOfService)}),
      {{"text-anchor", "middle"}, {"font-size", "22"}, {"font-weight", "bold"}, {"fill", ink}});
  if (result.NoApproachEvaluated()) {
    svg.Text(kCentreX, kCentreY + 8, Say(Text::kPictureIslandNoApproach),
             {{"text-anchor", "middle"}, {"font-size", "12"}, {"fill", ink}});
    svg.Text(kCentreX, kCentreY + 24, Say(Text::kPictureIslandEvaluated),
             {{"text-anchor", "middle"}, {"font-size", "12"}, {"fill", ink}});
    return;
  }
  const std::string delay =
      FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, result)) + " " +
      Say(Text::kUnitSecondsPerVehicle);
  svg.Text(kCentreX, kCentreY + 10, delay,
           {{"text-anchor", "middle"},
            {"font-size", ShortNumber(FittingFontSize(delay, 15, 2 * kIslandRadius - 12))},
            {"fill", ink}});
  svg.Text(kCentreX, kCentreY + 30, Say(Text::kPictureIsland),
           {{"text-anchor", "middle"}, {"font-size", "11"}, {"fill", ink}});
}

// The box beside an entry, on its entry side: kBoxDistance from the centre
// along the leg, or farther where its corner nearest the circle would reach
// into the circulatory roadway (a box as long as the legs are wide, beside an
// east or west leg).
Vector BoxCorner(int approach, Vector side) {
  const Vector along = kLegDirection[approach];
  const bool vertical = along.x == 0;
  const double alongHalf = (vertical ? kBoxHeight : kBoxWidth) / 2.0;
  const double acrossHalf = (vertical ? kBoxWidth : kBoxHeight) / 2.0;
  const double across = kHalfRoad + kBoxGap + acrossHalf;
  const double clear = kRingRadius + kBoxGap / 2.0;
  const double inner = across - acrossHalf;  // the box's edge nearest the leg
  const double distance =
      inner >= clear
          ? kBoxDistance
          : std::max(kBoxDistance, std::ceil(alongHalf + std::sqrt(clear * clear - inner * inner)));
  const Vector centre = kCentre + distance * along + across * side;
  return {centre.x - kBoxWidth / 2.0, centre.y - kBoxHeight / 2.0};
}

// A figure with its unit, as the catalogue gives them: "412.0 PCE/h".
template <typename Result>
std::string BoxFigure(FieldId id, const Result& result) {
  const ResultField& field = FieldOf(id);
  const std::string text = FieldText(id, ValueOf(id, result));
  return field.unit ? text + " " + Say(*field.unit) : text;
}

// The lane rows' v/c to two decimals, so that a lane's row keeps to the box.
constexpr int kLaneBoxSaturationDecimals = 2;

void DrawEntryBox(SvgWriter& svg, int a, const ApproachResult& approach, Vector corner) {
  const bool evaluated = approach.evaluated();
  const LosBand& band = BandOf(approach.levelOfService, approach.controlDelay);
  svg.Open("g", {{"id", svg.Id(kApproachNames[a])}});
  svg.Empty("rect", {{"x", Coordinate(corner.x)},
                     {"y", Coordinate(corner.y)},
                     {"width", Coordinate(kBoxWidth)},
                     {"height", Coordinate(kBoxHeight)},
                     {"rx", "6"},
                     {"fill", evaluated ? "#ffffff" : kUndefinedBox},
                     {"stroke", evaluated ? band.colour : kUndefinedFill},
                     {"stroke-width", "2"}});
  svg.Empty("rect", {{"x", Coordinate(corner.x)},
                     {"y", Coordinate(corner.y)},
                     {"width", Coordinate(kStripWidth)},
                     {"height", Coordinate(kBoxHeight)},
                     {"rx", "6"},
                     {"fill", evaluated ? band.colour : kUndefinedFill}});
  svg.Text(corner.x + kStripWidth / 2.0, corner.y + kBoxHeight / 2.0 + 8,
           evaluated ? std::string(1, band.letter) : "\u2014",
           {{"text-anchor", "middle"},
            {"font-size", "22"},
            {"font-weight", "bold"},
            {"fill", evaluated ? TextOn(band) : kInk}});

  const double left = corner.x + kStripWidth + 10.0;
  const double right = corner.x + kBoxWidth - 10.0;
  const char* ink = evaluated ? kInk : kMutedInk;
  const std::string lanes =
      Say(approach.entryLanes == 1 ? Text::kPictureOneEntryLane : Text::kPictureEntryLanes,
          {std::to_string(approach.entryLanes)});
  svg.Text(left, corner.y + 20, ApproachName(a),
           {{"font-size", "15"}, {"font-weight", "bold"}, {"fill", ink}});
  svg.Text(right, corner.y + 20, lanes,
           {{"font-size", "11"}, {"text-anchor", "end"}, {"fill", kMutedInk}});
  std::vector<std::pair<std::string, std::string>> rows;
  // The row of the entry's mark, which stands out; none when it has none.
  std::size_t markRow = SIZE_MAX;
  double rowHeight = 19;
  if (evaluated && !approach.lanes.empty()) {
    // Lane by lane: v/c, delay and level of each lane, then the approach's delay.
    rows.push_back(
        {Say(Text::kPictureCirculatingFlow), BoxFigure(FieldId::kCirculatingFlow, approach)});
    for (const LaneResult& lane : approach.lanes) {
      std::string value = "v/c ";
      value += ResultText(lane.saturation, kLaneBoxSaturationDecimals);
      value += ", ";
      value += FieldText(FieldId::kLaneControlDelay, ValueOf(FieldId::kLaneControlDelay, lane));
      value += " s, ";
      value += LevelText(lane.levelOfService);
      rows.push_back(
          {IsBypass(lane) && !lane.yields ? Say(Text::kPictureFreeBypass) : LaneText(lane.lane),
           value});
    }
    std::string delay = BoxFigure(FieldId::kControlDelay, approach);
    delay += ", ";
    delay += band.letter;
    rows.push_back({Say(Text::kLaneApproachRow), delay});
    if (approach.queueLength && approach.queueLength->overStorage) {
      markRow = rows.size();
      rows.push_back({Say(Text::kOverStorage), ""});
    }
    rowHeight = rows.size() > 4 ? 16 : 19;
  } else if (evaluated) {
    rows = {{Say(Text::kPictureEntryFlow), BoxFigure(FieldId::kEntryFlow, approach)},
            {Say(Text::kPictureCirculatingFlow), BoxFigure(FieldId::kCirculatingFlow, approach)},
            {"v/c", BoxFigure(FieldId::kSaturation, approach)},
            {Say(Text::kPictureDelay),
             Say(Text::kPictureDelayValue,
                 {FieldText(FieldId::kControlDelay, ValueOf(FieldId::kControlDelay, approach)),
                  std::string(1, band.letter)})}};
    if (const std::string remark = ApproachRemark(approach); !remark.empty()) {
      markRow = rows.size();
      rows.push_back({remark, ""});
    }
  } else {
    rows = {{Say(Text::kPictureNotEvaluated), ""},
            {ReasonText(approach.state), ""},
            {Say(Text::kPictureCirculatingFlow), BoxFigure(FieldId::kCirculatingFlow, approach)}};
  }
  double y = corner.y + 42;
  const double width = right - left;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& [label, value] = rows[r];
    // The mark of an evaluated entry stands out; a label and its number
    // never run into each other: the number gets what the label leaves.
    const bool mark = r == markRow;
    // The number shrinks first, to 9 px, then the label.
    constexpr double kRowFont = 13.0;
    constexpr double kSmallestNumberFont = 9.0;
    constexpr double kGap = 8.0;
    double labelSize = FittingFontSize(label, kRowFont, width, 7, mark);
    double valueSize = kRowFont;
    if (!value.empty()) {
      valueSize = FittingFontSize(value, kRowFont, width - TextWidth(label, labelSize, mark) - kGap,
                                  kSmallestNumberFont);
      labelSize =
          FittingFontSize(label, labelSize, width - TextWidth(value, valueSize) - kGap, 7, mark);
    }
    SvgAttributes labelStyle = {{"font-size", ShortNumber(labelSize)},
                                {"fill", mark ? kWarningInk : ink}};
    if (mark) labelStyle.push_back({"font-weight", "bold"});
    svg.Text(left, y, label, labelStyle);
    if (!value.empty()) {
      svg.Text(right, y, value,
               {{"font-size", ShortNumber(valueSize)}, {"text-anchor", "end"}, {"fill", ink}});
    }
    y += rowHeight;
  }
  svg.Close();
}

void DrawCompass(SvgWriter& svg, const ScenarioResult& result) {
  for (int a = 0; a < kApproachCount; ++a) {
    if (result.approaches[a].absent) continue;
    const Vector along = kLegDirection[a];
    const Vector at = kCentre + (kLegLength + 10.0) * along;
    const char* anchor = along.x < 0 ? "end" : along.x > 0 ? "start" : "middle";
    svg.Text(at.x,
             at.y + (along.y > 0   ? 14
                     : along.y < 0 ? -2
                                   : 5),
             Say(kLegText[a]), {{"text-anchor", anchor}, {"font-size", "13"}, {"fill", kMutedInk}});
  }
  // A north arrow in the top right corner.
  svg.Empty("polygon",
            {{"points", Polygon({{790, 92}, {780, 122}, {790, 115}, {800, 122}})}, {"fill", kInk}});
  svg.Text(790, 140, Say(Text::kPictureNorth),
           {{"text-anchor", "middle"}, {"font-size", "13"}, {"fill", kInk}});
}

// The levels' bounds on `scale`, the method's.
// `byLanes`: the lanes are drawn in their own levels, and a lane is also F
// where more arrives than it can take, whatever its delay.
void DrawLegend(SvgWriter& svg, double height, const ApproachGrading& scale, bool byLanes) {
  const double y = height - 40;
  svg.Text(40, y - 10, Say(Text::kPictureLegend), {{"font-size", "12"}, {"fill", kMutedInk}});
  double x = 40;
  for (std::size_t b = 0; b < kLosBands.size(); ++b) {
    const LosBand& band = kLosBands[b];
    svg.Empty("rect", {{"x", Coordinate(x)},
                       {"y", Coordinate(y)},
                       {"width", "18"},
                       {"height", "18"},
                       {"rx", "3"},
                       {"fill", band.colour}});
    // Up to and including each bound; the worst level lies above the last.
    const bool worst = b + 1 == kLosBands.size();
    std::string range = !worst ? "\u2264 " + ShortNumber(band.upperDelay(scale)) + " s"
                               : "> " + ShortNumber(kLosBands[b - 1].upperDelay(scale)) + " s";
    if (worst && byLanes) range = Say(Text::kPictureLegendWorstByLanes, {range});
    const std::string label = std::string(1, band.letter) + " " + range;
    svg.Text(x + 24, y + 14, label, {{"font-size", "12"}, {"fill", kInk}});
    x += std::max(92.0, 24.0 + TextWidth(label, 12.0) + 14.0);
  }
  svg.Empty("rect", {{"x", Coordinate(x)},
                     {"y", Coordinate(y)},
                     {"width", "18"},
                     {"height", "18"},
                     {"rx", "3"},
                     {"fill", kUndefinedFill}});
  svg.Text(x + 24, y + 14, Say(Text::kPictureLegendNotEvaluated),
           {{"font-size", "12"}, {"fill", kInk}});
}

// The text with its first letter a capital, when that letter is an ASCII one:
// "Northbound traffic enters ...".
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// A lane's name in the description: "left lane"; JSON's names are "entry",
// "left", "right" and "bypass".
std::string DescriptionLaneName(LaneKind lane) {
  return LaneText(lane, {Text::kDescLaneEntry, Text::kDescLaneLeft, Text::kDescLaneRight,
                         Text::kDescLaneBypass});
}

// Every number of the picture in sentences, for a screen reader.
std::string Description(const IntersectionInput& intersection, const ScenarioResult& result) {
  int legs = 0;
  for (const ApproachResult& approach : result.approaches) legs += approach.absent ? 0 : 1;
  static constexpr Text kLegCount[] = {Text::kDescNoLeg, Text::kDescOneLeg, Text::kDescTwoLegs,
                                       Text::kDescThreeLegs, Text::kDescFourLegs};
  std::string text =
      Say(Text::kDescRoundabout,
          {MethodText(result.method), Say(kLegCount[legs]),
           Say(intersection.leftHandTraffic ? Text::kDescLeftHand : Text::kDescRightHand)});
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachResult& approach = result.approaches[a];
    if (approach.absent) continue;
    text += " ";
    text += Capitalised(Say(Text::kDescEnters, {ApproachName(a), Say(kLegText[a])}));
    text += ": ";
    if (approach.evaluated() && !approach.lanes.empty()) {
      text +=
          Say(Text::kDescCirculatingFlow,
              {FieldText(FieldId::kCirculatingFlow, ValueOf(FieldId::kCirculatingFlow, approach))});
      for (const LaneResult& lane : approach.lanes) {
        text += ", ";
        text +=
            Say(Text::kDescLane,
                {DescriptionLaneName(lane.lane),
                 FieldText(FieldId::kLaneSaturation, ValueOf(FieldId::kLaneSaturation, lane)),
                 FieldText(FieldId::kLaneControlDelay, ValueOf(FieldId::kLaneControlDelay, lane)),
                 LevelText(lane.levelOfService)});
      }
      text += "; ";
      text += Say(Text::kDescApproachDelay,
                  {FieldText(FieldId::kControlDelay, ValueOf(FieldId::kControlDelay, approach)),
                   std::string(1, BandOf(approach.levelOfService, approach.controlDelay).letter)});
      if (approach.queueLength && approach.queueLength->overStorage) {
        text += ", ";
        text += Say(Text::kOverStorage);
      }
      text += ".";
    } else if (approach.evaluated()) {
      text +=
          Say(Text::kDescEntry,
              {FieldText(FieldId::kEntryFlow, ValueOf(FieldId::kEntryFlow, approach)),
               FieldText(FieldId::kCirculatingFlow, ValueOf(FieldId::kCirculatingFlow, approach)),
               FieldText(FieldId::kSaturation, ValueOf(FieldId::kSaturation, approach)),
               FieldText(FieldId::kControlDelay, ValueOf(FieldId::kControlDelay, approach)),
               std::string(1, BandOf(approach.levelOfService).letter)});
      if (const std::string remark = ApproachRemark(approach); !remark.empty()) {
        text += ", ";
        text += remark;
      }
      text += ".";
    } else {
      text += Say(Text::kDescNotEvaluated, {ReasonText(approach.state)});
      text += ".";
    }
  }
  text += " ";
  text += Say(Text::kDescIntersection,
              {FieldText(FieldId::kIntersectionDelay, ValueOf(FieldId::kIntersectionDelay, result)),
               LevelText(result.levelOfService)});
  if (result.NoApproachEvaluated()) text += Say(Text::kNoApproachEvaluated);
  text += ".";
  if (const std::string notEvaluated = NotEvaluatedText(result); !notEvaluated.empty()) {
    text += " ";
    text += notEvaluated;
    text += ".";
  }
  return text;
}

}  // namespace

std::string RoundaboutSvg(const IntersectionInput& intersection, const ScenarioResult& result,
                          const std::string& idPrefix) {
  const std::string heading = PictureHeading(intersection, result.name);

  // The heading shrinks to fit the width, and below 14 px it wraps instead,
  // over at most three lines.
  constexpr double kHeadingFont = 20.0;
  constexpr double kSmallestHeadingFont = 14.0;
  constexpr std::size_t kHeadingLines = 3;
  const double textWidth = kWidth - 2 * kMargin;
  const double headingSize =
      FittingFontSize(heading, kHeadingFont, textWidth, kSmallestHeadingFont, true);
  const std::vector<std::string> headingLines =
      WrapText(heading, headingSize, textWidth, true, kHeadingLines);
  const std::string notes = NotEvaluatedText(result);
  const std::vector<std::string> noteLines =
      notes.empty() ? std::vector<std::string>{} : WrapText(notes, kNoteFont, textWidth);
  const double height = kBaseHeight + kNoteLine * static_cast<double>(noteLines.size());

  SvgWriter svg(kWidth, height, Say(Text::kPictureTitle, {heading}),
                Description(intersection, result), idPrefix);
  svg.Empty("rect",
            {{"width", Coordinate(kWidth)}, {"height", Coordinate(height)}, {"fill", kGround}});
  const double headingStep = headingSize * 1.2;
  double y = 38 - headingStep * static_cast<double>(headingLines.size() - 1) / 2.0;
  for (const std::string& line : headingLines) {
    svg.Text(kMargin, y, line,
             {{"font-size", ShortNumber(headingSize)}, {"font-weight", "bold"}, {"fill", kInk}});
    y += headingStep;
  }
  const std::string subtitle =
      MethodText(result.method) + "; " +
      Say(Text::kPictureSubtitle,
          {Say(intersection.leftHandTraffic ? Text::kPictureLeftHand : Text::kPictureRightHand)});
  // Beside the north arrow at the top right.
  for (const std::string& line : WrapText(subtitle, 13, textWidth - 60)) {
    svg.Text(kMargin, y + 2, line, {{"font-size", "13"}, {"fill", kMutedInk}});
    y += 17;
  }
  if (ByLanes(result)) {
    const std::string lanes = Say(Text::kPictureLanesNote);
    for (const std::string& line : WrapText(lanes, 13, textWidth - 60)) {
      svg.Text(kMargin, y + 2, line, {{"font-size", "13"}, {"fill", kMutedInk}});
      y += 17;
    }
  }

  DrawLegs(svg, intersection, result);
  DrawRing(svg, result);
  DrawCirculation(svg, intersection.leftHandTraffic);
  for (int a = 0; a < kApproachCount; ++a) {
    if (result.approaches[a].absent) continue;
    const Vector side = EntrySide(a, intersection.leftHandTraffic);
    DrawEntryArrow(svg, a, side);
    DrawEntryBox(svg, a, result.approaches[a], BoxCorner(a, side));
  }
  DrawCompass(svg, result);
  double noteY = kBaseHeight - 62;
  for (const std::string& line : noteLines) {
    svg.Text(kMargin, noteY, line, {{"font-size", ShortNumber(kNoteFont)}, {"fill", kWarningInk}});
    noteY += kNoteLine;
  }
  DrawLegend(svg, height, MethodOf(result.method).grading, ByLanes(result));
  return svg.Finish();
}

}  // namespace gyrocap::tool
