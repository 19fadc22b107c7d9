// The tool in another language (its own texts from the same message file as
// the library's, chosen by GYROCAP_LANGUAGE or the locale) and a run over
// several files with its summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "message_catalog.h"
#include "messages/texts.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

std::string Expected(const std::string& name) {
  return ReadFile(std::string(GYROCAP_EXPECTED) + "/" + name);
}

// The texts of a picture's <text> elements, one a line.
std::string PictureTexts(const std::string& svg) {
  static const std::regex kText("<text[^>]*>([^<]*)</text>");
  std::string texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kText); it != std::sregex_iterator();
       ++it) {
    texts += (*it)[1].str() + "\n";
  }
  return texts;
}

TEST_F(ToolTest, GermanTableReserveAndPictureReadAsTheirFixtures) {
  const ToolRun table =
      Run({"--svg", "picture.svg", Example("worked-example.json")}, {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out, Expected("worked-example.de.txt"));
  EXPECT_EQ(PictureTexts(ReadFile(Path("picture.svg"))), Expected("worked-example-picture.de.txt"));

  const ToolRun reserve = Run({"reserve", Example("worked-example.json")}, {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(reserve.status, 0) << reserve.err;
  EXPECT_EQ(reserve.out, Expected("worked-example-reserve.de.txt"));

  // Programs read the JSON: the same in every language.
  const ToolRun english = Run({"reserve", "--json", Example("worked-example.json")});
  const ToolRun german =
      Run({"reserve", "--json", Example("worked-example.json")}, {"GYROCAP_LANGUAGE=de"});
  EXPECT_EQ(german.out, english.out);
}

// The HCM method's lanes and both methods compared, in German: headings,
// lanes, reasons and what a method leaves out.
TEST_F(ToolTest, GermanHcmTableAndComparisonReadAsTheirFixtures) {
  const ToolRun lanes =
      Run({"--method", "hcm7", "--svg", "lanes.svg", Example("bypass-roundabout.json")},
          {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(lanes.status, 0) << lanes.err;
  EXPECT_EQ(lanes.out, Expected("bypass-roundabout-hcm7.de.txt"));
  // The picture's lanes too: southbound has a free bypass, westbound one lane.
  const std::string picture = PictureTexts(ReadFile(Path("lanes-1.svg")));
  for (const char* text : {"\nKreisstrom\n", "\nfreier Bypass\n", "\neinstreifig\n", "\nZufahrt\n",
                           "\n5.5 s/Fz, A\n", "\nFahrstreifen in der Farbe"}) {
    EXPECT_NE(picture.find(text), std::string::npos) << text << "\n" << picture;
  }
  EXPECT_EQ(picture.find("circulating flow"), std::string::npos) << picture;
  const ToolRun compared =
      Run({"compare", Example("worked-example.json")}, {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(compared.status, 0) << compared.err;
  EXPECT_EQ(compared.out, Expected("worked-example-compare.de.txt"));
  const ToolRun leftOut =
      Run({"compare", Example("bypass-roundabout.json")}, {"GYROCAP_LANGUAGE=de"});
  // At the top, before any figure that rests on what one side leaves out.
  EXPECT_EQ(leftOut.out.rfind("Das Verfahren FHWA berücksichtigt nicht: Wenden, "
                              "Spitzenstundenfaktor, Bypässe, Kreis- und Ausfahrtsfahrstreifen\n\n",
                              0),
            0U)
      << leftOut.out;
  // The reserve lane by lane: its heading and lane names.
  const ToolRun reserve = Run({"reserve", "--method", "hcm7", Example("bypass-roundabout.json")},
                              {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(reserve.status, 0) << reserve.err;
  for (const char* text : {", je Fahrstreifen\n", "\n  links ", "\n  rechts ", "\n  Bypass "}) {
    EXPECT_NE(reserve.out.find(text), std::string::npos) << text << "\n" << reserve.out;
  }
  EXPECT_EQ(reserve.out.find("lane by lane"), std::string::npos) << reserve.out;
}

// The sentences a screen reader reads of a picture beside its title: its <desc>.
std::string PictureDescription(const std::string& svg) {
  const std::size_t start = svg.find("<desc>");
  if (start == std::string::npos) return "";
  return svg.substr(start + 6, svg.find("</desc>", start) - start - 6);
}

// The pictures' sentences for screen readers follow the language as their
// labels do, for both methods and the reserve, and stay well-formed XML.
TEST_F(ToolTest, GermanPicturesDescribeThemselvesInGerman) {
  const std::string nothing = std::string(GYROCAP_FIXTURES) + "/nothing-evaluated.json";
  for (const ToolRun& run :
       {Run({"--svg", "fhwa.svg", Example("worked-example.json")}, {"GYROCAP_LANGUAGE=de"}),
        Run({"--method", "hcm7", "--svg", "hcm7.svg", Example("bypass-roundabout.json")},
            {"GYROCAP_LANGUAGE=de"}),
        Run({"--svg", "nothing.svg", nothing}, {"GYROCAP_LANGUAGE=de"}),
        Run({"reserve", "--svg", "reserve.svg", Example("worked-example.json")},
            {"GYROCAP_LANGUAGE=de"})}) {
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const struct {
    const char* picture;
    std::vector<std::string> phrases;  // in the <desc>; those beginning with '<' anywhere
  } cases[] = {
      {"fhwa.svg",
       {"<title>Kreisverkehr: Knotenpunkt #1",
        "FHWA-Kreisverkehrsverfahren. Vierarmiger Kreisverkehr, Norden oben, Rechtsverkehr, "
        "Kreisfahrt gegen den Uhrzeigersinn.",
        " Der Verkehr nordwärts fährt am Südarm ein: Zufluss 450.0 Pkw-E/h, Kreisstrom 540.0 "
        "Pkw-E/h, v/c 0.221, mittlere Wartezeit 2.3 s/Fz, Qualitätsstufe A.",
        " Der Verkehr westwärts fährt am Ostarm ein: nicht berechnet (über 2 Fahrstreifen).",
        " Knotenpunkt: mittlere Wartezeit 5.8 s/Fz, Qualitätsstufe A. nicht berechnet: westwärts"}},
      {"hcm7-2.svg",
       {"HCM-7-Kreisverkehrsverfahren.", ", linker Fahrstreifen v/c ", ", Bypass v/c ",
        "; mittlere Wartezeit der Zufahrt "}},
      {"nothing.svg",
       {"Dreiarmiger Kreisverkehr", " Qualitätsstufe F (keine Zufahrt berechnet).",
        "<text x=\"420\" y=\"448\" text-anchor=\"middle\" font-size=\"12\" "
        "fill=\"#1f2328\">keine Zufahrt</text>",
        "<text x=\"420\" y=\"464\" text-anchor=\"middle\" font-size=\"12\" "
        "fill=\"#1f2328\">berechnet</text>"}},
      {"reserve.svg",
       {"<title>Kapazitätsreserve: Knotenpunkt #1",
        "Wachstumsfaktor g jeder Verkehrsstärke, von 0 bis 3.000.",
        " Qualitätsstufe schlechter als D: bei g = 1.661.",
        " ostwärts: v/c 0.85 bei g = 1.363; v/c 1.00 bei g = 1.552.",
        " westwärts: nicht berechnet (über 2 Fahrstreifen)."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::filesystem::path file = Path(c.picture);
    EXPECT_EQ(
        std::system((std::string(GYROCAP_XMLLINT) + " --noout " + Quoted(file.string())).c_str()),
        0);
    const std::string svg = ReadFile(file);
    const std::string description = PictureDescription(svg);
    for (const std::string& phrase : c.phrases) {
      EXPECT_NE((phrase[0] == '<' ? svg : description).find(phrase), std::string::npos)
          << phrase << "\n"
          << description;
    }
    for (const char* english :
         {"level of service", "traffic enters", "roundabout", "evaluated", "flow", "lane", "delay",
          "PCE/h", "s/veh", " at g", "approach", "Note"}) {
      EXPECT_EQ(description.find(english), std::string::npos) << english << "\n" << description;
    }
  }
}

TEST_F(ToolTest, ToolErrorsAreGermanToo) {
  const ToolRun run = Run({"missing.json"}, {"LANG=de_DE.UTF-8"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "gyrocap: missing.json: keine solche Datei; erwartet eine lesbare JSON-Datei\n");
  // The JSON paths and the file's own words stay as they are written.
  WriteFile(Path("twice.json"), R"({"scenarios": [{"name": "a", "name": "b"}]})");
  const ToolRun twice = Run({"twice.json"}, {"LANG=de_DE.UTF-8"});
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.err,
            "gyrocap: twice.json: scenarios[0].name: Schlüssel doppelt angegeben, in Zeile 1, "
            "Spalte 17 und in Zeile 1, Spalte 30; erwartet jeden Schlüssel einmal\n");
  WriteFile(Path("half.json"), R"({"approaches": {"northbound": {"lanes": {"thru": 1.5}}},
    "scenarios": [{}]})");
  EXPECT_EQ(Run({"half.json"}, {"LANG=de_DE.UTF-8"}).err,
            "gyrocap: half.json: approaches.northbound.lanes.thru: 1.5 ist keine ganze Zahl; "
            "erwartet eine ganze Zahl von Fahrstreifen von 0 bis 255\n");
  // The HCM method's own keys and the refusal of --report for it, too.
  WriteFile(Path("hcm.json"), R"({"approaches": {"northbound": {"lanes": {"thru": 1},
    "hcm": {"lane_assignment": "L,TR"}}}, "scenarios": [{}]})");
  EXPECT_EQ(Run({"--method", "hcm7", "hcm.json"}, {"LANG=de_DE.UTF-8"}).err,
            "gyrocap: hcm.json: approaches.northbound.hcm.lane_assignment: Fahrstreifenaufteilung "
            "\"L,TR\" widerspricht approaches.northbound.lanes (thru 1: 1 "
            "Zufahrtsfahrstreifen); erwartet eine Fahrstreifenaufteilung nur für eine "
            "zweistreifige Zufahrt\n");
  const ToolRun report =
      Run({"--method", "hcm7", "--report", "r.xml", Example("worked-example.json")},
          {"LANG=de_DE.UTF-8"});
  EXPECT_EQ(report.status, 2);
  EXPECT_EQ(report.err,
            "gyrocap: --report: der Berichtsschreiber berichtet nur die FHWA-Auswertung; "
            "erwartet --method fhwa\n");
}

// Which settings find German: the tool's heading and the library's warning
// must agree, since both come from the same message file.
TEST_F(ToolTest, LanguageVariablesAndLocalesChooseTheMessages) {
  struct Case {
    const char* label;
    std::vector<std::string> environment;
    bool german;
  };
  const Case cases[] = {
      {"code", {"GYROCAP_LANGUAGE=de"}, true},
      {"with territory", {"GYROCAP_LANGUAGE=de_DE"}, true},
      {"with code set", {"GYROCAP_LANGUAGE=de_DE.UTF-8"}, true},
      {"upper case", {"GYROCAP_LANGUAGE=DE"}, true},
      {"with modifier", {"GYROCAP_LANGUAGE=de_DE@euro"}, true},
      {"English asked for over a German locale",
       {"GYROCAP_LANGUAGE=en", "LANG=de_DE.UTF-8"},
       false},
      {"C asked for", {"GYROCAP_LANGUAGE=C", "LANG=de_DE"}, false},
      {"nothing set", {}, false},
      {"LANG", {"LANG=de_DE.UTF-8"}, true},
      {"LC_MESSAGES over LANG", {"LC_MESSAGES=de_AT", "LANG=en_GB.UTF-8"}, true},
      {"LC_ALL over both", {"LC_ALL=de_CH.UTF-8", "LC_MESSAGES=C", "LANG=C"}, true},
      {"LC_ALL=C over a German LANG", {"LC_ALL=C", "LANG=de_DE.UTF-8"}, false},
      {"POSIX", {"LC_MESSAGES=POSIX", "LANG=de_DE"}, false},
      {"an empty LC_ALL is unset", {"LC_ALL=", "LANG=de_DE"}, true},
      {"a language without messages", {"LANG=fr_FR.UTF-8"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Run() takes an initializer list; pad the settings to three.
    std::vector<std::string> settings = c.environment;
    while (settings.size() < 3) settings.push_back("GYROCAP_UNUSED=1");
    const ToolRun run =
        Run({Example("worked-example.json")}, {settings[0], settings[1], settings[2]});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(c.german ? "FHWA-Kreisverkehrsverfahren: Knotenpunkt #1 "
                                     : "FHWA roundabout method: Intersection #1 ",
                            0),
              0u)
        << run.out.substr(0, run.out.find('\n'));
    EXPECT_NE(run.err.find(c.german ? "Mehr als 2 Fahrstreifen" : "More than 2 lanes"),
              std::string::npos)
        << run.err;
  }
}

TEST_F(ToolTest, BatchKeepsGoingPastABadFileAndExitsWith2) {
  WriteFile(Path("broken.json"), "{\"scenarios\": [\n");
  const ToolRun run = Run({Example("worked-example.json"), "broken.json",
                           Example("two-lane-roundabout.json"), "--csv", "results.csv"});
  EXPECT_EQ(run.status, 2);
  // Both good files are evaluated as on their own, the summary follows.
  const std::string worked = Expected("worked-example.txt");
  const std::string twoLane = Expected("two-lane-roundabout.txt");
  EXPECT_EQ(run.out.substr(0, worked.size() + 1 + twoLane.size()), worked + "\n" + twoLane);
  EXPECT_EQ(run.out.substr(worked.size() + 1 + twoLane.size()),
            "\n"
            "Summary of 3 files, FHWA roundabout method\n"
            "\n"
            "intersection                    scenario         delay s/veh  LOS  over capacity  "
            "worst v/c  at          not evaluated\n"
            "#1 Worked example               Peak 15 minutes          5.8  A    none           "
            "    0.587  eastbound   westbound (more than 2 lanes)\n"
            "#12 Mill Road / Station Avenue  AM peak                  4.0  A    none           "
            "    0.520  northbound  none\n"
            "#12 Mill Road / Station Avenue  PM peak                 14.1  B    westbound      "
            "    1.001  westbound   none\n"
            "\n"
            "broken.json: not evaluated, see the error above\n"
            "1 of 3 files could not be evaluated\n");
  // The bad file is named once, with its place.
  const std::string complaint = "gyrocap: broken.json: scenarios[0]: line 2";
  const std::size_t first = run.err.find(complaint);
  EXPECT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(complaint, first + 1), std::string::npos);
  // The CSV holds the good files: a header and 3 scenarios of 4 approaches.
  const std::string csv = ReadFile(Path("results.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 13) << csv;

  // A missing file is bad input too, and a write failure does not hide it.
  const ToolRun missing = Run({"missing.json", Example("worked-example.json")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("1 of 2 files could not be evaluated"), std::string::npos);

  const ToolRun reserve = Run({"reserve", "broken.json", Example("worked-example.json")});
  EXPECT_EQ(reserve.status, 2);
  EXPECT_NE(reserve.out.find("capacity reserve"), std::string::npos);
}

TEST_F(ToolTest, SeveralFilesGetOnePictureEachAndOneJsonArray) {
  const ToolRun run = Run({"--json", "--svg", "picture.svg", Example("worked-example.json"),
                           Example("two-lane-roundabout.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json documents = nlohmann::json::parse(run.out);
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[1]["results"]["intersection_number"], 12);
  EXPECT_TRUE(std::filesystem::exists(Path("picture-1.svg")));
  EXPECT_TRUE(std::filesystem::exists(Path("picture-2-1.svg")));
  EXPECT_TRUE(std::filesystem::exists(Path("picture-2-2.svg")));
}

// Every text of the tool has its German line, with the same arguments, and
// the file has no tool text the tool does not know.
TEST(ToolTexts, TheGermanFileTranslatesEveryToolText) {
  const std::string fileName = std::string(GYROCAP_TOOL_DIR) + "/WORDBANK.de.txt";
  const std::string text = ReadFile(fileName);
  std::vector<std::string> complaints;
  wordbank::MessageCatalog catalog = wordbank::MessageCatalog::Parse(text, fileName, complaints);
  std::vector<std::string> keys;
  for (std::size_t t = 0; t < tool::ToolTextCount(); ++t) {
    const tool::ToolText& entry = tool::ToolTextAt(t);
    SCOPED_TRACE(entry.key);
    EXPECT_EQ(std::string(entry.key).rfind("tool_", 0), 0u);
    EXPECT_NE(catalog.Translate(entry.key, entry.english, complaints), entry.english);
    keys.emplace_back(entry.key);
  }
  EXPECT_TRUE(complaints.empty()) << complaints.front();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("tool_", 0) != 0) continue;
    const std::string key = line.substr(0, line.find_first_of(" ="));
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << "unknown key " << key;
  }
}

}  // namespace
}  // namespace gyrocap::testing
