/*
 * Draws the reserve of one scenario as an SVG picture: the delay above and the saturation of the
 * approaches below, both over the growth factor g. ReservePlotSvg first settles heading, notes and
 * page height, since the writer needs the size and the spoken description at its start, then
 * defines the clip paths and draws panels, legend and notes. A Panel turns data into page
 * coordinates for whatever is drawn in it, so curves, markers, ticks and bands agree. SVG paints
 * in document order, so the order of calls decides what covers what: bands, then grid, then
 * curves, then markers and labels.
 */
#include "pictures/reserve_plot_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "pictures/level_of_service.h"
#include "pictures/palette.h"
#include "pictures/svg_writer.h"
#include "text/headings.h"
#include "text/reserve_text.h"

namespace gyrocap::tool {
namespace {

// Positions in page units, y growing downwards. Both panels share their left and right edges, so
// one g lies at the same x in both, and both are 240 high. They assume a heading of one line;
// ReservePlotSvg shifts everything from the panels down when it has more.
constexpr double kWidth = 900.0;
constexpr double kPlotLeft = 80.0;
constexpr double kPlotRight = 690.0;
constexpr double kLegendLeft = 715.0;
constexpr double kDelayTop = 96.0;
constexpr double kDelayBottom = 336.0;
constexpr double kSaturationTop = 386.0;
constexpr double kSaturationBottom = 626.0;
constexpr double kNotesTop = 700.0;
constexpr double kNoteHeight = 18.0;
// The advance of a bold character of 11 px, on average, to fit a ground
// under a label.
constexpr double kBoldCharacterWidth = 6.55;

constexpr char kGrid[] = "#d0d4d9";
// The grey of the legend entries of approaches that were not evaluated.
constexpr char kUndefined[] = "#9e9e9e";

struct ApproachStyle {
  const char* colour;
  const char* dashes;  // besides the colour, so that the lines differ in grey too
};
// Indexed by approach. The curves, their limit markers and the legend all read this table, which
// is what lets a reader match them.
constexpr std::array<ApproachStyle, kApproaches> kApproachStyles = {{
    {"#1f5fbf", "none"},
    {"#8e44ad", "9 4"},
    {"#a0522d", "2 3"},
    {"#222222", "12 4 3 4"},
}};

// Maps data to the page within one panel.
struct Panel {
  double top, bottom;  // page y of the panel's edges
  double low, high;    // data range of its y axis
  double maxGrowth;

  // With maxGrowth 2, g = 1 lies halfway, at 80 + 610 * 1 / 2 = 385. maxGrowth must be above zero,
  // as it divides here.
  [[nodiscard]] double X(double growth) const {
    return kPlotLeft + (kPlotRight - kPlotLeft) * growth / maxGrowth;
  }
  // Values beyond the axis are drawn just past its end and clipped there.
  [[nodiscard]] double Y(double value) const {
    // The overshoot is 5 % of the range, so a curve leaves through the panel's edge instead of
    // running along it. On a delay axis from 0 to 75 a value of 200 becomes 78.75 and lands at y =
    // 336 - 240 * 1.05 = 84, 12 above the top edge, where the clip path hides it. An infinite
    // value ends at the same place.
    const double clamped = std::clamp(value, low - 0.05 * (high - low), high + 0.05 * (high - low));
    return bottom - (bottom - top) * (clamped - low) / (high - low);
  }
};

double GrowthTickStep(double maxGrowth) {
  for (double step : {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0}) {
    if (maxGrowth / step <= 12.0) return step;
  }
  return 50.0;
}

// Only defines the clip path, which by itself paints nothing; the visible outline comes from
// DrawGrowthAxis. The id must be the one the panel's curve group refers to.
void DrawFrame(SvgWriter& svg, const Panel& panel, const std::string& clipId) {
  svg.Open("clipPath", {{"id", svg.Id(clipId)}});
  svg.Empty("rect", {{"x", Coordinate(kPlotLeft)},
                     {"y", Coordinate(panel.top)},
                     {"width", Coordinate(kPlotRight - kPlotLeft)},
                     {"height", Coordinate(panel.bottom - panel.top)}});
  svg.Close();
}

void DrawGrowthAxis(SvgWriter& svg, const Panel& panel) {
  const double step = GrowthTickStep(panel.maxGrowth);
  // Each tick is computed as k * step, so rounding errors do not add up, and the small tolerance
  // keeps the last tick when its product comes out a hair above maxGrowth.
  for (int k = 0; k * step <= panel.maxGrowth * (1 + 1e-9); ++k) {
    const double x = panel.X(k * step);
    svg.Empty("line", {{"x1", Coordinate(x)},
                       {"y1", Coordinate(panel.top)},
                       {"x2", Coordinate(x)},
                       {"y2", Coordinate(panel.bottom)},
                       {"stroke", kGrid},
                       {"stroke-width", "1"}});
    svg.Text(x, panel.bottom + 16, ShortNumber(k * step),
             {{"text-anchor", "middle"}, {"font-size", "11"}, {"fill", kInk}});
  }
  // Drawn after the grid lines, so that the outline covers the first and last of them at the
  // panel's sides.
  svg.Empty("rect", {{"x", Coordinate(kPlotLeft)},
                     {"y", Coordinate(panel.top)},
                     {"width", Coordinate(kPlotRight - kPlotLeft)},
                     {"height", Coordinate(panel.bottom - panel.top)},
                     {"fill", "none"},
                     {"stroke", kInk},
                     {"stroke-width", "1"}});
  // The scenario as given.
  if (panel.maxGrowth >= 1.0) {
    // On a shorter axis this line would fall outside the panel: with maxGrowth 0.5 it would be at
    // x = 1300, beyond the page.
    const double x = panel.X(1.0);
    svg.Empty("line", {{"x1", Coordinate(x)},
                       {"y1", Coordinate(panel.top)},
                       {"x2", Coordinate(x)},
                       {"y2", Coordinate(panel.bottom)},
                       {"stroke", kInk},
                       {"stroke-width", "1.2"},
                       {"stroke-dasharray", "3 3"}});
  }
}

// The closest two tick labels of an axis may come, centre to centre: a
// little more than their 11 px font.
constexpr double kTickLabelSpacing = 12.0;

// The ticks of one value axis. Every tick gets its mark; a label that would
// run into one drawn before it is left out, so that the ticks drawn first
// (the axis' ends, the limits) keep theirs.
class ValueTicks {
 public:
  // Holds references to both arguments, which must outlive it. One object serves one axis, because
  // the positions already labelled are remembered in it.
  ValueTicks(SvgWriter& svg, const Panel& panel) : svg_(svg), panel_(panel) {}

  void Draw(double value, const std::string& text) {
    const double y = panel_.Y(value);
    svg_.Empty("line", {{"x1", Coordinate(kPlotLeft - 5)},
                        {"y1", Coordinate(y)},
                        {"x2", Coordinate(kPlotLeft)},
                        {"y2", Coordinate(y)},
                        {"stroke", kInk}});
    // The distance is measured on the page, not in data units. On a delay axis from 0 to 75 one
    // second takes 3.2, so a tick 3 s from a labelled one (9.6) loses its text, while one 5 s away
    // (16) keeps it. A text left out is not remembered and blocks no later one.
    const bool crowded = std::any_of(labelled_.begin(), labelled_.end(), [y](double other) {
      return std::fabs(other - y) < kTickLabelSpacing;
    });
    if (crowded) return;
    labelled_.push_back(y);
    svg_.Text(kPlotLeft - 8, y + 4, text,
              {{"text-anchor", "end"}, {"font-size", "11"}, {"fill", kInk}});
  }

 private:
  SvgWriter& svg_;
  const Panel& panel_;
  std::vector<double> labelled_;
};

// The curve through the grid points that have a value; a point without one
// (an approach without traffic at g = 0) breaks it.
void DrawCurve(SvgWriter& svg, const Panel& panel, const std::vector<GrowthPoint>& grid,
               const std::function<std::optional<double>(const GrowthPoint&)>& value,
               SvgAttributes style) {
  // Each unbroken run of points becomes a polyline of its own: the values 10, none, 12, 14 give
  // one piece with the first point and one with the last two. A single polyline would bridge the
  // gap with a line no result supports.
  std::vector<std::string> pieces;
  std::string piece;
  for (const GrowthPoint& point : grid) {
    const std::optional<double> y = value(point);
    // A NaN counts as a gap too, since it would otherwise end up as a coordinate. Infinity passes,
    // and Panel::Y brings it to just past the axis.
    if (!y || std::isnan(*y)) {
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
      continue;
    }
    if (!piece.empty()) piece += ' ';
    piece += Coordinate(panel.X(point.growth));
    piece += ',';
    piece += Coordinate(panel.Y(*y));
  }
  if (!piece.empty()) pieces.push_back(piece);
  // Without this an SVG polyline is filled with black between its ends.
  style.insert(style.begin(), {"fill", "none"});
  for (const std::string& points : pieces) {
    SvgAttributes attributes = style;
    attributes.insert(attributes.begin(), {"points", points});
    svg.Empty("polyline", attributes);
  }
}

// Callers draw markers after closing the clipped group, so a circle on the panel's edge stays
// whole.
void DrawMarker(SvgWriter& svg, const Panel& panel, double growth, double value,
                const char* colour) {
  svg.Empty("circle", {{"cx", Coordinate(panel.X(growth))},
                       {"cy", Coordinate(panel.Y(value))},
                       {"r", "5"},
                       {"fill", colour},
                       {"stroke", "#ffffff"},
                       {"stroke-width", "1.5"}});
}

// Room for every level's band, F included; more when the scenario as given
// is deep in F already.
double DelayAxisTop(const ScenarioResult& now) {
  constexpr double kBandsTop = 75.0;  // s/veh
  constexpr double kStep = 25.0;
  // A missing delay counts as 0 and so gets the standard axis, as does an infinite one, which
  // could not set a scale.
  const double delay = now.intersectionDelay.value_or(0.0);
  if (!std::isfinite(delay) || delay <= 0.8 * kBandsTop) return kBandsTop;
  // Leaves a quarter of the delay as headroom and rounds up to the next 25: a delay of 80 gives an
  // axis to 100, one of 90 gives 112.5 and so 125. Up to 60 the axis stays at 75.
  return std::ceil(1.25 * delay / kStep) * kStep;
}

// Looks at the whole grid, not just at the scenario as given, because the curves have to fit at
// the largest growth as well. Gaps and infinite values are passed over; with no usable value the
// axis gets its smallest height.
double SaturationAxisTop(const ScenarioReserve& reserve) {
  double largest = 0.0;
  for (const GrowthPoint& point : reserve.grid) {
    for (const auto& saturation : point.saturation) {
      if (saturation && std::isfinite(*saturation)) largest = std::max(largest, *saturation);
    }
  }
  // The axis never ends below 1.25, so that v/c 1 and the tinted area above it are in view. A
  // largest value of 1.4 gives 1.5, and anything above 1.5 gives 2, where curves going higher are
  // cut off.
  if (largest <= 1.2) return 1.25;
  return largest <= 1.5 ? 1.5 : 2.0;
}

void DrawDelayPanel(SvgWriter& svg, const Panel& panel, const ScenarioReserveReport& report) {
  svg.Open("g", {{"id", svg.Id("delay")}});
  // The level-of-service bands of the method's scale, A at the bottom; the
  // axis' ends labelled first.
  const ApproachGrading& scale = MethodOf(report.now.method).grading;
  ValueTicks ticks(svg, panel);
  ticks.Draw(0.0, "0");
  ticks.Draw(panel.high, ShortNumber(panel.high));
  double lower = 0.0;
  for (const LosBand& band : kLosBands) {
    // The last level has no upper bound, so its band ends at the top of the axis. Each band starts
    // where the one before ended, which leaves neither gap nor overlap.
    const double upper = std::min(band.upperDelay(scale), panel.high);
    svg.Empty("rect", {{"x", Coordinate(kPlotLeft)},
                       {"y", Coordinate(panel.Y(upper))},
                       {"width", Coordinate(kPlotRight - kPlotLeft)},
                       {"height", Coordinate(panel.Y(lower) - panel.Y(upper))},
                       {"fill", band.colour},
                       {"fill-opacity", "0.3"}});
    // A band too thin for its name (B on a long axis) shows only its colour.
    if (panel.Y(lower) - panel.Y(upper) >= kTickLabelSpacing) {
      svg.Text(kPlotRight - 8, (panel.Y(lower) + panel.Y(upper)) / 2.0 + 4,
               Say(Text::kPictureLos, {std::string(1, band.letter)}),
               {{"text-anchor", "end"},
                {"font-size", "11"},
                {"font-weight", "bold"},
                {"fill", kMutedInk}});
    }
    // A band that reaches the top adds no tick, as the axis' end has been labelled already.
    if (upper < panel.high) ticks.Draw(upper, ShortNumber(upper));
    lower = upper;
  }
  DrawGrowthAxis(svg, panel);
  svg.Text(24, (panel.top + panel.bottom) / 2.0, Say(Text::kPlotDelayAxis),
           {{"text-anchor", "middle"},
            {"font-size", "12"},
            {"fill", kInk},
            {"transform", "rotate(-90 24 " + Coordinate((panel.top + panel.bottom) / 2.0) + ")"}});
  // Only the curve is clipped. The limit lines, markers and labels follow outside this group, both
  // to lie on top and so that labels are not cut at the panel's edge.
  svg.Open("g", {{"clip-path", svg.Reference("delay-clip")}});
  DrawCurve(svg, panel, report.reserve.grid, [](const GrowthPoint& point) { return point.delay; },
            {{"stroke", kInk}, {"stroke-width", "2.5"}});
  svg.Close();
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    const GrowthLimit& limit = report.reserve.losLimits[l];
    // A limit without a growth leaves no trace in the panel; Description still puts it into words.
    if (!limit.growth) continue;
    const double x = panel.X(*limit.growth);
    svg.Empty("line", {{"x1", Coordinate(x)},
                       {"y1", Coordinate(panel.top)},
                       {"x2", Coordinate(x)},
                       {"y2", Coordinate(panel.bottom)},
                       {"stroke", kInk},
                       {"stroke-width", "1"},
                       {"stroke-dasharray", "6 3"}});
    // The marker takes its height from the limit's delay on the method's scale, not from the
    // curve, so it sits exactly on the edge of the band it belongs to.
    DrawMarker(svg, panel, *limit.growth, scale.levelOfServiceMaxDelay(kLosLimits[l]), kInk);
    // Left of the marker, above the rising curve, on a light ground that
    // keeps it readable across the other limit's line.
    const std::string label =
        Say(Text::kPlotLimitFrom, {LosLimitName(l), GrowthText(*limit.growth)});
    const double textWidth = kBoldCharacterWidth * static_cast<double>(label.size());
    // The text goes right of the line when it would run into the value axis. A label of 20
    // characters is taken as 131 wide and needs x above 231: with maxGrowth 2 a limit at g = 0.5
    // (x = 232.5) has it on the left, one at 0.4 (x = 202) on the right.
    const bool roomOnTheLeft = x > kPlotLeft + textWidth + 20.0;
    // The left edge of the ground. The estimated width matters only for this rectangle and the
    // choice of side; the text itself is placed by its anchor, 9 from the line.
    const double textStart = roomOnTheLeft ? x - 9 - textWidth : x + 9;
    const double labelY = panel.Y(scale.levelOfServiceMaxDelay(kLosLimits[l])) - 5;
    svg.Empty("rect", {{"x", Coordinate(textStart - 4)},
                       {"y", Coordinate(labelY - 11)},
                       {"width", Coordinate(textWidth + 8)},
                       {"height", "15"},
                       {"rx", "3"},
                       {"fill", "#ffffff"},
                       {"fill-opacity", "0.8"}});
    svg.Text(roomOnTheLeft ? x - 9 : x + 9, labelY, label,
             {{"font-size", "11"},
              {"text-anchor", roomOnTheLeft ? "end" : "start"},
              {"fill", kInk},
              {"font-weight", "bold"}});
  }
  svg.Close();
}

void DrawSaturationPanel(SvgWriter& svg, const Panel& panel, const ScenarioReserveReport& report) {
  svg.Open("g", {{"id", svg.Id("saturation")}});
  // Two tints, both under everything else: from 0.85 to 1 in the colour of level E, and above 1 in
  // that of F. They are picked by position in kLosBands, so reordering that table would change
  // them.
  svg.Empty("rect", {{"x", Coordinate(kPlotLeft)},
                     {"y", Coordinate(panel.Y(1.0))},
                     {"width", Coordinate(kPlotRight - kPlotLeft)},
                     {"height", Coordinate(panel.Y(0.85) - panel.Y(1.0))},
                     {"fill", kLosBands[4].colour},
                     {"fill-opacity", "0.25"}});
  svg.Empty("rect", {{"x", Coordinate(kPlotLeft)},
                     {"y", Coordinate(panel.top)},
                     {"width", Coordinate(kPlotRight - kPlotLeft)},
                     {"height", Coordinate(panel.Y(1.0) - panel.top)},
                     {"fill", kLosBands[5].colour},
                     {"fill-opacity", "0.25"}});
  for (double limit : kSaturationLimits) {
    svg.Empty("line", {{"x1", Coordinate(kPlotLeft)},
                       {"y1", Coordinate(panel.Y(limit))},
                       {"x2", Coordinate(kPlotRight)},
                       {"y2", Coordinate(panel.Y(limit))},
                       {"stroke", kMutedInk},
                       {"stroke-width", "1"},
                       {"stroke-dasharray", "6 3"}});
  }
  // The limits labelled first, then the quarters between them.
  ValueTicks ticks(svg, panel);
  ticks.Draw(1.0, "1");
  ticks.Draw(0.85, "0.85");
  // 1 is passed over because it has been drawn, and 0.75 because it lies close to 0.85, only 12
  // away on an axis to 2. Steps of 0.25 are exact in binary, so the loop reaches the axis' end
  // without drift.
  for (double tick = 0.0; tick <= panel.high + 1e-9; tick += 0.25) {
    if (std::fabs(tick - 0.75) > 1e-9 && std::fabs(tick - 1.0) > 1e-9) {
      ticks.Draw(tick, ShortNumber(tick));
    }
  }
  DrawGrowthAxis(svg, panel);
  svg.Text(24, (panel.top + panel.bottom) / 2.0, Say(Text::kPlotSaturationAxis),
           {{"text-anchor", "middle"},
            {"font-size", "12"},
            {"fill", kInk},
            {"transform", "rotate(-90 24 " + Coordinate((panel.top + panel.bottom) / 2.0) + ")"}});
  svg.Open("g", {{"clip-path", svg.Reference("saturation-clip")}});
  // All curves come before any marker, so that no approach's curve covers another's limits.
  for (int a = 0; a < kApproaches; ++a) {
    DrawCurve(svg, panel, report.reserve.grid,
              [a](const GrowthPoint& point) { return point.saturation[a]; },
              {{"stroke", kApproachStyles[a].colour},
               {"stroke-width", "2.5"},
               {"stroke-dasharray", kApproachStyles[a].dashes}});
  }
  svg.Close();
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachReserve& approach = report.reserve.approaches[a];
    for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
      const GrowthLimit& limit = approach.saturationLimits[l];
      // A limit that was not reached gets no marker. The others use the limit itself as their
      // height, so they lie on its dashed line in the approach's colour.
      if (limit.growth) {
        DrawMarker(svg, panel, *limit.growth, kSaturationLimits[l], kApproachStyles[a].colour);
      }
    }
  }
  // Over the curves, at the left end of the band, where every curve starts
  // from v/c 0; a light halo keeps it readable where a steep one crosses.
  svg.Text(kPlotLeft + 8, panel.Y(1.0) - 6, Say(Text::kPlotOverCapacity),
           {{"font-size", "11"},
            {"fill", kMutedInk},
            {"stroke", "#ffffff"},
            {"stroke-width", "3"},
            {"stroke-opacity", "0.8"},
            {"paint-order", "stroke"}});
  // The axis title stands only under this lower panel and serves both, as they share the growth
  // axis.
  svg.Text((kPlotLeft + kPlotRight) / 2.0, panel.bottom + 36, Say(Text::kPlotGrowthAxis),
           {{"text-anchor", "middle"}, {"font-size", "12"}, {"fill", kInk}});
  svg.Close();
}

void DrawLegend(SvgWriter& svg, const ScenarioReserveReport& report) {
  svg.Open("g", {{"id", svg.Id("legend")}, {"font-size", "12"}});
  // The running baseline of the entries. It starts beside the lower panel, whose curves the legend
  // explains, and each entry moves it on by what it used.
  double y = kSaturationTop + 8;
  svg.Text(kLegendLeft, y, Say(Text::kPlotLegendSaturation),
           {{"font-weight", "bold"}, {"fill", kInk}});
  y += 22;
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachState state = report.now.approaches[a].state;
    // An approach that was not evaluated keeps its place and its dashes but turns grey, followed
    // by the reason, so that a missing curve is accounted for.
    const bool evaluated = state == ApproachState::kEvaluated;
    svg.Empty("line", {{"x1", Coordinate(kLegendLeft)},
                       {"y1", Coordinate(y - 4)},
                       {"x2", Coordinate(kLegendLeft + 30)},
                       {"y2", Coordinate(y - 4)},
                       {"stroke", evaluated ? kApproachStyles[a].colour : kUndefined},
                       {"stroke-width", "2.5"},
                       {"stroke-dasharray", kApproachStyles[a].dashes}});
    svg.Text(kLegendLeft + 38, y, ApproachName(a), {{"fill", evaluated ? kInk : kUndefined}});
    if (!evaluated) {
      // Why not, in the legend's width: on as many lines as it takes.
      constexpr double kReasonFont = 10.0;
      // What is left right of the sample line, less a margin of 8: 900 - 753 - 8 = 139. Each
      // wrapped line moves the baseline down by 13, which pushes the later entries down instead of
      // overlapping them.
      const double width = kWidth - (kLegendLeft + 38) - 8;
      for (const std::string& line :
           WrapText(Say(Text::kPlotNotEvaluated, {ReasonText(state)}), kReasonFont, width)) {
        y += 13;
        svg.Text(kLegendLeft + 38, y, line,
                 {{"fill", kUndefined}, {"font-size", ShortNumber(kReasonFont)}});
      }
      y += 2;
    }
    y += 22;
  }
  y += 8;
  svg.Empty("circle", {{"cx", Coordinate(kLegendLeft + 15)},
                       {"cy", Coordinate(y - 4)},
                       {"r", "5"},
                       {"fill", kMutedInk}});
  svg.Text(kLegendLeft + 38, y, Say(Text::kPlotLimitReached), {{"fill", kInk}});
  y += 20;
  svg.Empty("line", {{"x1", Coordinate(kLegendLeft)},
                     {"y1", Coordinate(y - 4)},
                     {"x2", Coordinate(kLegendLeft + 30)},
                     {"y2", Coordinate(y - 4)},
                     {"stroke", kInk},
                     {"stroke-width", "1.2"},
                     {"stroke-dasharray", "3 3"}});
  svg.Text(kLegendLeft + 38, y, Say(Text::kPlotAsGiven), {{"fill", kInk}});
  svg.Close();
}

// A limit without a growth is worded as not reached up to maxGrowth, the end of the range looked
// at, and not as never reached.
std::string LimitSentence(const GrowthLimit& limit, double maxGrowth) {
  return limit.growth ? Say(Text::kDescPlotAt, {GrowthText(*limit.growth)})
                      : Say(Text::kDescPlotNotUpTo, {GrowthText(maxGrowth)});
}

// Every limit of the plot in sentences, for a screen reader.
std::string Description(const GrowthSettings& settings, const ScenarioReserveReport& report) {
  std::string text = Say(Text::kDescPlot, {GrowthText(settings.maxGrowth)});
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    text += " ";
    text += Say(Text::kDescPlotLosLimit,
                {LosLimitName(l), LimitSentence(report.reserve.losLimits[l], settings.maxGrowth)});
  }
  for (int a = 0; a < kApproaches; ++a) {
    const ApproachResult& approach = report.now.approaches[a];
    text += " ";
    text += ApproachName(a);
    // An approach without results gets its reason in place of the limits, as in the legend;
    // listing them would say they are not reached.
    if (!approach.evaluated()) {
      text += ": ";
      text += Say(Text::kDescNotEvaluated, {ReasonText(approach.state)});
      text += ".";
      continue;
    }
    for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
      text += l == 0 ? ": " : "; ";
      text += SaturationLimitName(l);
      text += " ";
      text += LimitSentence(report.reserve.approaches[a].saturationLimits[l], settings.maxGrowth);
    }
    text += ".";
  }
  for (const std::string& note : ReserveNotes(report)) {
    text += " ";
    text += Say(Text::kPlotNote, {note});
    text += ".";
  }
  return text;
}

}  // namespace

std::string ReservePlotSvg(const IntersectionInput& intersection, const GrowthSettings& settings,
                           const ScenarioReserveReport& report, const std::string& idPrefix) {
  const std::string heading = PictureHeading(intersection, report.now.name);
  // Fetched before anything is drawn because their number sets the page's height.
  const std::vector<std::string> notes = ReserveNotes(report);
  // The heading shrinks to fit the width, and below 14 px it wraps instead,
  // on up to three lines; the plots move down by the lines it adds.
  constexpr double kHeadingFont = 18.0;
  constexpr double kSmallestHeadingFont = 14.0;
  constexpr std::size_t kHeadingLines = 3;
  const double textWidth = kWidth - 60.0;
  const double headingSize =
      FittingFontSize(heading, kHeadingFont, textWidth, kSmallestHeadingFont, true);
  const std::vector<std::string> headingLines =
      WrapText(heading, headingSize, textWidth, true, kHeadingLines);
  const double headingLine = headingSize + 6.0;
  // The height of the lines beyond the first: three lines at 14 px are 20 apart and give 40, a
  // single line gives 0. The maximum with 1 keeps the unsigned subtraction from wrapping round
  // should there be no line at all.
  const double shift =
      headingLine * static_cast<double>(std::max<std::size_t>(headingLines.size(), 1) - 1);
  // Two notes and a heading of one line give 700 + 36 + 10 = 746.
  const double height = kNotesTop + kNoteHeight * static_cast<double>(notes.size()) + 10.0 + shift;
  SvgWriter svg(kWidth, height, Say(Text::kPlotTitle, {heading}), Description(settings, report),
                idPrefix);
  // A white ground over the whole page, written first so that it lies under all the rest.
  svg.Empty("rect",
            {{"width", Coordinate(kWidth)}, {"height", Coordinate(height)}, {"fill", "#ffffff"}});
  for (std::size_t l = 0; l < headingLines.size(); ++l) {
    svg.Text(30, 32 + headingLine * static_cast<double>(l), headingLines[l],
             {{"font-size", ShortNumber(headingSize)}, {"font-weight", "bold"}, {"fill", kInk}});
  }
  // Names the method, what is scaled and the traffic side, with the relative tolerance turned into
  // per cent: 0.01 becomes 1. It stands outside the shifted group and so adds the shift itself.
  const std::string subtitle =
      MethodText(report.now.method) + ". " +
      Say(settings.scaleAll ? Text::kPlotScopeAll : Text::kPlotScopeVehicles,
          {TrafficSideText(intersection), ShortNumber(settings.relativeTolerance * 100.0)});
  svg.Text(
      30, 56 + shift, subtitle,
      {{"font-size", ShortNumber(FittingFontSize(subtitle, 12, textWidth))}, {"fill", kMutedInk}});
  // Moves the rest of the picture as one, so the panels can use their fixed positions whatever the
  // heading needs. The clip paths use the coordinates of the groups that refer to them and so move
  // along.
  if (shift > 0.0) svg.Open("g", {{"transform", "translate(0 " + Coordinate(shift) + ")"}});

  const Panel delay{kDelayTop, kDelayBottom, 0.0, DelayAxisTop(report.now), settings.maxGrowth};
  const Panel saturation{kSaturationTop, kSaturationBottom, 0.0, SaturationAxisTop(report.reserve),
                         settings.maxGrowth};
  // The clip paths are written ahead of the panels that refer to them, under the same names,
  // "delay-clip" and "saturation-clip".
  svg.Open("defs");
  DrawFrame(svg, delay, "delay-clip");
  DrawFrame(svg, saturation, "saturation-clip");
  svg.Close();
  DrawDelayPanel(svg, delay, report);
  DrawSaturationPanel(svg, saturation, report);
  DrawLegend(svg, report);
  double y = kNotesTop;
  for (const std::string& note : notes) {
    svg.Text(30, y, Say(Text::kPlotNote, {note}), {{"font-size", "12"}, {"fill", "#b03a2e"}});
    y += kNoteHeight;
  }
  // Must test the same condition as the opening above, or the groups would not balance.
  if (shift > 0.0) svg.Close();
  return svg.Finish();
}

}  // namespace gyrocap::tool
