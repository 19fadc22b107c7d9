// The SVG pictures: well-formed XML with texts a screen reader can read,
// rendered by a real renderer into a PNG that shows something, and the
// pictures in docs/ as the tool draws them now.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, alpha dropped
};

std::optional<Picture> ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.string().c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  Picture picture{image.width, image.height, {}};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    picture.pixels.push_back(
        static_cast<std::uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]));
  }
  return picture;
}

int Status(const std::string& command) {
  const int result = std::system(command.c_str());
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

std::string Attribute(const std::string& svg, const std::string& name) {
  const std::size_t start = svg.find(name + "=\"");
  if (start == std::string::npos) return "";
  const std::size_t from = start + name.size() + 2;
  return svg.substr(from, svg.find('"', from) - from);
}

// Renders `svg` and checks the picture: well-formed, titled, described, as
// large as it says, with the colours `colours` among its pixels and more
// than a background.
void ExpectRenders(const std::filesystem::path& svg, const std::vector<std::uint32_t>& colours) {
  SCOPED_TRACE(svg.string());
  const std::string text = ReadFile(svg);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(Status(std::string(GYROCAP_XMLLINT) + " --noout " + Quoted(svg.string())), 0);
  EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""),
            std::string::npos);
  EXPECT_NE(text.find("  <title>"), std::string::npos);
  EXPECT_NE(text.find("  <desc>"), std::string::npos);
  const std::filesystem::path png = svg.string() + ".png";
  ASSERT_EQ(Status(std::string(GYROCAP_RSVG_CONVERT) + " -o " + Quoted(png.string()) + " " +
                   Quoted(svg.string())),
            0);
  const std::optional<Picture> picture = ReadPng(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(std::to_string(picture->width), Attribute(text, "width"));
  EXPECT_EQ(std::to_string(picture->height), Attribute(text, "height"));
  std::map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t pixel : picture->pixels) ++counts[pixel];
  std::size_t background = 0;
  for (const auto& [colour, count] : counts) background = std::max(background, count);
  EXPECT_GT(counts.size(), 50u) << "distinct colours";
  EXPECT_LT(background, picture->pixels.size() * 9 / 10) << "pixels of the background";
  for (std::uint32_t colour : colours) {
    EXPECT_GT(counts[colour], 100u) << std::hex << "colour #" << colour;
  }
}

constexpr std::uint32_t kLosA = 0x1a9850;
constexpr std::uint32_t kLosF = 0xd73027;
constexpr std::uint32_t kNotEvaluated = 0xbdbdbd;
constexpr std::uint32_t kNorthboundLine = 0x1f5fbf;

TEST_F(ToolTest, RoundaboutPictureRendersWithEveryEntry) {
  const ToolRun run = Run({"--svg", "roundabout.svg", Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(Path("roundabout.svg"));
  for (const std::string text :
       {"<title>Roundabout evaluation: Intersection #1 Worked example, scenario "
        "\u201cPeak 15 minutes\u201d</title>",
        ">LOS A</text>", ">5.8 s/veh</text>", ">2.3 s/veh, LOS A</text>", ">0.587</text>",
        ">540.0 PCE/h</text>", ">more than 2 lanes</text>", ">northbound</text>",
        "right-hand traffic circulating counterclockwise. Northbound traffic enters at the south "
        "leg: entry flow 450.0 PCE/h"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  ExpectRenders(Path("roundabout.svg"), {kLosA, kNotEvaluated});
}

// The box of each entry sits on the side where its traffic enters: east of
// the south leg for northbound traffic keeping right, west of it keeping left.
TEST_F(ToolTest, RoundaboutPictureFollowsTheTrafficSide) {
  const auto boxLeft = [](const std::string& svg, const std::string& approach) {
    const std::size_t group = svg.find("<g id=\"" + approach + "\">");
    return std::stod(Attribute(svg.substr(group), "x"));
  };
  constexpr double kCentre = 420.0;
  ASSERT_EQ(Run({"--svg", "right.svg", Example("two-lane-roundabout.json")}).status, 0);
  ASSERT_EQ(Run({"--left-hand", "--svg", "left.svg", Example("two-lane-roundabout.json")}).status,
            0);
  const std::string right = ReadFile(Path("right-2.svg"));
  const std::string left = ReadFile(Path("left-2.svg"));
  EXPECT_GT(boxLeft(right, "northbound"), kCentre);
  EXPECT_LT(boxLeft(left, "northbound"), kCentre - 250);
  EXPECT_LT(boxLeft(right, "southbound"), kCentre - 250);
  EXPECT_GT(boxLeft(left, "southbound"), kCentre);
  EXPECT_NE(left.find("left-hand traffic circulating clockwise."), std::string::npos);
  // The PM peak's westbound entry is over capacity: level F.
  EXPECT_NE(right.find(">59.6 s/veh, LOS F</text>"), std::string::npos);
  ExpectRenders(Path("left-2.svg"), {kLosA, kLosF});
  EXPECT_TRUE(std::filesystem::exists(Path("right-1.svg")));
}

TEST_F(ToolTest, ReservePlotRendersWithItsLimits) {
  const ToolRun run = Run({"reserve", "--svg", "plot.svg", Example("worked-example.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(Path("plot.svg"));
  for (const std::string text :
       {"<title>Capacity reserve: Intersection #1 Worked example, scenario "
        "\u201cPeak 15 minutes\u201d</title>",
        ">worse than D from g = 1.661</text>", ">worse than E from g = 1.766</text>",
        // The reason wraps to the legend's width.
        ">not evaluated: more than</text>", ">2 lanes</text>", ">LOS F</text>",
        "Level of service worse than D: at g = 1.661.",
        "eastbound: v/c 0.85 at g = 1.363; v/c 1.00 at g = 1.552."}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  ExpectRenders(Path("plot.svg"), {kNorthboundLine});
}

// What a picture draws keeps clear of its other parts: no entry's box
// reaches into the circulatory roadway, whichever side traffic keeps to; a
// heading too long for one line wraps and keeps the scenario's name; no two
// labels of an axis run into each other on a long delay axis; the "over
// capacity" label lies over the curves, not under them.
TEST_F(ToolTest, PicturePartsKeepClearOfEachOther) {
  constexpr double kCentreX = 420.0;
  constexpr double kCentreY = 440.0;
  constexpr double kRingRadius = 112.0;
  const auto number = [](const std::string& svg, std::size_t from, const std::string& name) {
    return std::stod(Attribute(svg.substr(from), name));
  };
  const std::string example = Example("two-lane-roundabout.json");
  ASSERT_EQ(Run({"--svg", "right.svg", example}).status, 0);
  ASSERT_EQ(Run({"--left-hand", "--svg", "left.svg", example}).status, 0);
  ASSERT_EQ(Run({"--method", "hcm7", "--svg", "hcm.svg", example}).status, 0);
  for (const std::string picture : {"right-2.svg", "left-2.svg", "hcm-2.svg"}) {
    const std::string svg = ReadFile(Path(picture));
    for (const char* approach : {"northbound", "eastbound", "southbound", "westbound"}) {
      const std::size_t box = svg.find("<rect", svg.find(std::string("<g id=\"") + approach));
      const double x = number(svg, box, "x");
      const double y = number(svg, box, "y");
      const double nearestX = std::clamp(kCentreX, x, x + number(svg, box, "width"));
      const double nearestY = std::clamp(kCentreY, y, y + number(svg, box, "height"));
      EXPECT_GT(std::hypot(nearestX - kCentreX, nearestY - kCentreY), kRingRadius)
          << approach << " in " << picture;
    }
  }

  const ToolRun run = Run({"reserve", "--svg", "plot.svg",
                           std::string(GYROCAP_FIXTURES) + "/long-names-heavy-traffic.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(Path("plot-2.svg"));
  const std::string headings = svg.substr(0, svg.find("<g id=\"delay\""));
  EXPECT_NE(headings.find(">northern junction, scenario \u201cDesign year 2045 PM peak hour, 30 % "
                          "growth\u201d</text>"),
            std::string::npos)
      << headings;
  EXPECT_NE(svg.find(">150</text>"), std::string::npos);
  for (const std::string panel : {"delay", "saturation"}) {
    const std::size_t start = svg.find("<g id=\"" + panel + "\"");
    const std::string part = svg.substr(start, svg.find("</g>", start) - start);
    std::vector<double> labels;
    for (std::size_t at = part.find("<text x=\"72\""); at != std::string::npos;
         at = part.find("<text x=\"72\"", at + 1)) {
      labels.push_back(number(part, at, "y"));
    }
    std::sort(labels.begin(), labels.end());
    ASSERT_GE(labels.size(), 5U) << panel;
    for (std::size_t i = 1; i < labels.size(); ++i) {
      EXPECT_GE(labels[i] - labels[i - 1], 12.0) << panel << " labels at " << labels[i];
    }
  }
  EXPECT_GT(svg.find(">over capacity</text>"), svg.rfind("<polyline"));
  ExpectRenders(Path("plot-2.svg"), {kNorthboundLine});
}

// A picture that cannot be written fails the run after the results are
// printed. (Names with markup reach the pictures escaped:
// pictures_layer_test.cpp.)
TEST_F(ToolTest, PicturesReportFilesTheyCannotWrite) {
  WriteFile(Path("markup.json"), R"({"name": "Mill & <Station>",
    "approaches": {"northbound": {"lanes": {"thru": 1}}},
    "scenarios": [{"name": "\"peak\" & more", "volumes": {"northbound": {"through": 500}}}]})");
  const ToolRun evaluation = Run({"--svg", "no/such/folder/x.svg", "markup.json"});
  const ToolRun reserve = Run({"reserve", "--svg", "no/such/folder/x.svg", "markup.json"});
  for (const auto& [run, prefix] :
       {std::pair{evaluation, "gyrocap: "}, std::pair{reserve, "gyrocap reserve: "}}) {
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("northbound"), std::string::npos);
    EXPECT_EQ(run.err, std::string(prefix) +
                           "--svg: cannot write no/such/folder/x.svg: No such file or directory\n");
  }
}

// The pictures in docs/, which the README shows, are what the tool draws.
// After a change to the drawing, redraw them with the target redraw_pictures.
TEST_F(ToolTest, DocsPicturesAreCurrent) {
  ASSERT_EQ(Run({"--svg", "worked.svg", Example("worked-example.json")}).status, 0);
  ASSERT_EQ(Run({"--svg", "two-lane.svg", Example("two-lane-roundabout.json")}).status, 0);
  ASSERT_EQ(Run({"reserve", "--svg", "reserve.svg", Example("two-lane-roundabout.json")}).status,
            0);
  ASSERT_EQ(
      Run({"--method", "hcm7", "--svg", "bypass.svg", Example("bypass-roundabout.json")}).status,
      0);
  const std::pair<const char*, const char*> pictures[] = {
      {"worked.svg", "worked-example-roundabout.svg"},
      {"two-lane-2.svg", "two-lane-roundabout-pm.svg"},
      {"reserve-1.svg", "two-lane-roundabout-reserve-am.svg"},
      {"bypass-2.svg", "bypass-roundabout-hcm7-pm.svg"},
  };
  for (const auto& [drawn, committed] : pictures) {
    const std::filesystem::path docs = std::filesystem::path(GYROCAP_DOCS) / committed;
    EXPECT_EQ(ReadFile(Path(drawn)), ReadFile(docs)) << committed << " is not current";
    std::filesystem::path png = docs;
    EXPECT_TRUE(ReadPng(png.replace_extension(".png"))) << png;
  }
}

}  // namespace
}  // namespace gyrocap::testing
