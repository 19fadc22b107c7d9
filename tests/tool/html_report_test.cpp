// The HTML page, written by the tool from small intersections that each show
// one way a result can mislead: an approach left out of the circle, an entry
// over capacity or without capacity, a scenario with nothing evaluated, and
// a name full of markup. The page in a browser is the browser checks' job;
// here it is what the page says.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "html_checks.h"
#include "tool_runner.h"

namespace gyrocap::testing {
namespace {

// An intersection whose approaches all have one shared lane, with the
// northbound approach's lanes and every approach's volumes given as JSON.
std::string Intersection(const std::string& name, const std::string& northboundLanes,
                         const std::string& volumes) {
  // East, south and west share this one lane so that a case can vary the northbound approach
  // alone, for example by giving it an empty object and so no entry lane.
  const std::string lane = R"({ "lanes": { "leftthrurite": 1 } })";
  // The arguments are pasted in as raw JSON, not as values. A name therefore brings its own quotes
  // and escapes, as in "\"Ring Road\"", and the lanes argument is a whole object. The number 7
  // comes back in the markup case as "Intersection #7".
  return R"({ "name": )" + name + R"(, "intersection_number": 7, "period_hours": 0.25,
    "approaches": { "northbound": )" +
         northboundLanes + R"(, "eastbound": )" + lane + R"(, "southbound": )" + lane +
         R"(, "westbound": )" + lane + R"( },
    "scenarios": [ { "name": "Evening", "volumes": )" +
         volumes + R"( } ] })";
}

// Gives the eastbound, southbound and westbound approaches the same three movements and the
// northbound approach a through volume only. Volumes(10, 20, 10, 1300) thus loads three approaches
// with 40 each and the northbound one with 1300, so that a single entry is pushed over its limit.
std::string Volumes(int left, int through, int right, int northboundThrough) {
  const std::string movement = R"({ "left": )" + std::to_string(left) + R"(, "through": )" +
                               std::to_string(through) + R"(, "right": )" + std::to_string(right) +
                               " }";
  // Left and right are omitted for the northbound approach, not written as zero, so the tool also
  // has to accept an approach that names only some of its movements.
  return R"({ "northbound": { "through": )" + std::to_string(northboundThrough) +
         R"( }, "eastbound": )" + movement + R"(, "southbound": )" + movement +
         R"(, "westbound": )" + movement + " }";
}

// One input and the texts that tell its page from the others. The forbidden texts matter as much
// as the required ones: they catch a mark meant for another case, such as "not evaluated:" on a
// page that is merely over capacity.
struct PageCase {
  const char* label;
  // The whole text of in.json, as Intersection() builds it.
  std::string input;
  std::vector<std::string> says;     // texts the page holds, as written in the HTML
  std::vector<std::string> saysNot;  // texts it must not hold
};

// Each case goes through the tool itself: the input is written to disk, the page is read back and
// searched as plain text. Required and forbidden texts must match byte for byte, entities and CSS
// escapes included, so any rewording of the page has to be made here too.
TEST_F(ToolTest, HtmlPageSaysWhatTheResultsMean) {
  const std::string oneLane = R"({ "lanes": { "leftthrurite": 1 } })";
  // In the first case the northbound volume of 450 reappears as "450.0 PCE/h", while 50, 100 and
  // 50 on the others leave them below capacity. In the markup case each CSS escape ends with a
  // space, because a hex digit after it would be read as part of it: \3c followed directly by b
  // would become \3cb. Where the text has a space of its own, as after the ampersand, two stand in
  // a row.
  const std::vector<PageCase> cases = {
      {"an approach with traffic but no entry lane",
       Intersection("\"Ring Road\"", "{}", Volumes(50, 100, 50, 450)),
       {"not evaluated: no entry lanes; its 450.0 PCE/h are left out of the other entries",
        "Not evaluated: northbound (no entry lanes, 450.0 PCE/h). Their traffic is left out of "
        "the circulating flows of the other entries, whose results are therefore optimistic.",
        "Control delay "},
       {"over capacity (v/c", "No approach evaluated"}},
      {"an entry over capacity",
       Intersection("\"Ring Road\"", oneLane, Volumes(10, 20, 10, 1300)),
       {"<span class=\"mark\">over capacity (v/c \u2265 1)</span>",
        "Over capacity: northbound. Their delay and queue", "<td class=\"los los-F\">F</td>"},
       {"not evaluated:", "no capacity (capacity"}},
      {"entries without capacity",
       Intersection("\"Ring Road\"", oneLane, Volumes(1500, 1500, 0, 100)),
       {"<span class=\"mark\">no capacity (capacity \u2264 0)</span>",
        "<td class=\"number\">inf</td>"},
       {"not evaluated:"}},
      {"no approach evaluated",
       Intersection("\"Ring Road\"", oneLane, Volumes(0, 0, 0, 0)),
       {"No approach evaluated: there is no control delay; the library\u2019s letter",
        "not evaluated: no traffic"},
       {"Control delay \u2014", "Over capacity:"}},
      {"a name full of markup",
       Intersection(R"("<b>A & B</b> \"x\" </style><script>")", oneLane, Volumes(10, 20, 10, 30)),
       {"Intersection #7 &lt;b&gt;A &amp; B&lt;/b&gt; &quot;x&quot; &lt;/style&gt;&lt;script&gt;",
        // The margin box's CSS string: no markup character left in it.
        "content: \"Intersection #7 \\3c b\\3e A \\26  B\\3c /b\\3e  \\22 x\\22  \\3c "
        "/style\\3e \\3c script\\3e \";"},
       {"<b>", "<script", "</style><"}},
  };
  // Every pass overwrites in.json and page.html, so the page must be read before the next case
  // runs.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The file is written through Path() but named to the tool as plain "in.json", so the tool has
    // to run in the folder that Path() points to.
    WriteFile(Path("in.json"), c.input);
    const ToolRun run = Run({"--html", "page.html", "in.json"});
    // A result that is over capacity, or with nothing evaluated, is still a successful run with
    // status 0. The test stops here on failure, since the searches below would only add noise to
    // the tool's own message.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = ReadFile(Path("page.html"));
    for (const std::string& text : c.says) EXPECT_NE(page.find(text), std::string::npos) << text;
    for (const std::string& text : c.saysNot) {
      EXPECT_EQ(page.find(text), std::string::npos) << text;
    }
    // The page's frame: one scenario, the language, a picture that names
    // itself, header cells in every table, nothing fetched or run.
    ExpectWellFormedPage(page, "en", 1);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the page begins with this text.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_EQ(Count(page, "<section class=\"scenario\""), 1u);
    EXPECT_EQ(Count(page, "<svg "), 1u);
    // The closing quote after the id means that the title alone labels the picture. The
    // description is a separate element, looked for on its own below.
    EXPECT_NE(page.find("role=\"img\" aria-labelledby=\"roundabout-1-title\""), std::string::npos);
    EXPECT_NE(page.find("<title id=\"roundabout-1-title\">"), std::string::npos);
    EXPECT_NE(page.find("<desc id=\"roundabout-1-desc\">"), std::string::npos);
    EXPECT_EQ(page.find("<?xml"), std::string::npos);
    // The 1 stands for the volumes table, which has no northbound row header. With five tables of
    // which two are worksheets, three remain, and two northbound headers must be found. The count
    // also holds for an approach that is not evaluated: it keeps its row in the tables.
    EXPECT_EQ(Count(page, "<table") - Count(page, "<table class=\"worksheet\""),
              Count(page, "<th scope=\"row\">northbound</th>") + 1)
        << "every table but the volumes and the worksheets has a row per approach";
    // The search covers the whole page, shown text included. The markup case passes because its
    // script tag arrives with an escaped opening bracket.
    for (const char* fetch : {"src=", "<link", "@import", "url(http", "<script"}) {
      EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
    }
  }
}

TEST_F(ToolTest, HtmlPageShowsEachScenarioWithItsWarningsAndTheRun) {
  // The epoch value is exactly 20788 days of 86400 seconds, so midnight UTC of the day expected
  // below. A page that took its day from a local time behind UTC would show the day before.
  const ToolRun run =
      Run({"--html", "page.html", "--paper", "letter", Example("worked-example.json")},
          {"SOURCE_DATE_EPOCH=1796083200"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadFile(Path("page.html"));
  // The file path must appear as it was given on the command line. The literals are wrapped in
  // std::string because a braced list in a range for needs one type for all its elements, and the
  // first is already a string.
  for (const std::string& text : {
           "<dd>" + Example("worked-example.json") + "</dd>",
           std::string("<dd>2026-12-01</dd>"),
           std::string("@page { size: letter portrait;"),
           std::string("version ") + GYROCAP_VERSION,
           // Every line of the log, the double blank of the library's text kept.
           std::string("<li>Warning: Intersection #1 [westbound]: More than 2 lanes.  Calculation "
                       "failed.</li>"),
           std::string("<li>Warning: Intersection #1: No exclusive through lanes using turn "
                       "lanes.</li>"),
       }) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  // Two of the four warnings are checked word for word above; the total catches one that is
  // dropped or written twice.
  EXPECT_EQ(Count(page, "<li>Warning: "), 4u);

  // The reserve's page: per scenario the results, the limits and both pictures,
  // each picture's ids its own.
  const ToolRun reserve =
      Run({"reserve", "--html", "reserve.html", Example("two-lane-roundabout.json")});
  ASSERT_EQ(reserve.status, 0) << reserve.err;
  const std::string reservePage = ReadFile(Path("reserve.html"));
  // The example has two scenarios, hence two sections, four pictures at two each, and two limit
  // rows for this level of service.
  EXPECT_EQ(Count(reservePage, "<section class=\"scenario\""), 2u);
  EXPECT_EQ(Count(reservePage, "<svg "), 4u);
  EXPECT_EQ(Count(reservePage, "<th scope=\"row\">level of service worse than E"), 2u);
  // Ids are shared by the whole document, so a reference without its scenario's prefix could reach
  // into another picture. References of this kind stay within the page, which is why the checks
  // for fetched content ban only url( followed by http.
  EXPECT_NE(reservePage.find("url(#reserve-2-"), std::string::npos);
  EXPECT_EQ(reservePage.find("url(#delay"), std::string::npos);

  // A page that cannot be written fails the run after the table is printed.
  const ToolRun unwritable =
      Run({"--html", "no/such/folder/page.html", Example("worked-example.json")});
  // The folder does not exist and the tool must not create it. Standard output still has to hold
  // the results, so a bad page path costs the user the page but not the figures.
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("intersection: control delay"), std::string::npos);
  EXPECT_NE(unwritable.err.find("gyrocap: --html: cannot write no/such/folder/page.html"),
            std::string::npos)
      << unwritable.err;
}

TEST_F(ToolTest, HtmlPageSpeaksTheLanguageOfTheMessages) {
  // The language comes from the environment, not from an option, so the same command line gives
  // either language.
  const ToolRun run =
      Run({"--html", "seite.html", Example("two-lane-roundabout.json")}, {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadFile(Path("seite.html"));
  // The scenario's name is the user's own and stays "PM peak"; only the word before it and the
  // quotation marks change. The last text is in the style sheet, where the printed footer must be
  // translated as well.
  for (const std::string& text : {
           std::string("<html lang=\"de\">"),
           std::string("<h2>Szenario \u201ePM peak\u201c</h2>"),
           std::string("<th scope=\"row\">westw\u00e4rts</th>"),
           std::string("<span class=\"mark\">\u00fcberlastet (v/c \u2265 1)</span>"),
           std::string("R\u00fcckstau (95 %)"),
           std::string("@bottom-center { content: \"Seite \" counter(page) \" von \""),
       }) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
}

// ---- Both methods side by side ------------------------------------------

using nlohmann::json;

// An HCM approach's v/c, its critical lane's, with the lane below it.
std::string CriticalLaneCell(const json& approach) {
  // Where there is no figure, NumberCell gives a dash, and without a critical lane that cell is
  // the whole result.
  const std::string cell = NumberCell(approach["v_c_critical_lane"], 3);
  if (approach["critical_lane"].is_null()) return cell;
  // Cuts the five characters of the closing td tag, adds the unit span and closes the cell again.
  // For 0.512 and the lane "left", the cell reads 0.512 with "left lane" under it.
  return cell.substr(0, cell.size() - 5) + "<span class=\"unit\">" +
         approach["critical_lane"].get<std::string>() + " lane</span></td>";
}

// The row of one approach as the page must write it from compare --json.
std::string CompareRow(const std::string& name, const json& approach) {
  // These are references into the caller's JSON. On a const object operator[] neither adds nor
  // checks for a missing key, so every key read below must be present, with null where there is no
  // figure.
  const json& f = approach["fhwa"];
  const json& h = approach["hcm7"];
  const json& d = approach["difference"];
  // The row is matched as one string, so a figure in the wrong column fails even if its value is
  // right. Differences are printed from their own JSON figure, not from the rounded neighbours:
  // delays of 5.34 and 7.26 show as 5.3 and 7.3, but their difference as +1.9. The level of
  // service has no difference column.
  return "<tr><th scope=\"row\">" + name + "</th>" + NumberCell(f["capacity"], 1) +
         NumberCell(h["capacity"], 1) + SignedCell(d["capacity_percent"], 1) +
         NumberCell(f["v_c"], 3) + CriticalLaneCell(h) + SignedCell(d["v_c"], 3) +
         NumberCell(f["control_delay"], 1) + NumberCell(h["control_delay"], 1) +
         SignedCell(d["control_delay"], 1) + LosCell(f["level_of_service"]) +
         LosCell(h["level_of_service"]) + NumberCell(f["queue_95"], 1) +
         NumberCell(h["queue_95"], 1) + SignedCell(d["queue_95"], 1) + "</tr>";
}

// The separator goes in front of each word once something has been written, so two words give "a,
// b" and an empty list gives an empty string.
std::string Joined(const json& words) {
  std::string joined;
  for (const json& word : words) joined += (joined.empty() ? "" : ", ") + word.get<std::string>();
  return joined;
}

// The expected figures come from a second run with --json on the same input, so the test checks
// that page and JSON agree, not what the methods calculate.
TEST_F(ToolTest, ComparePageGivesTheFiguresOfCompareJson) {
  // The worked example has to stay last: each pass overwrites page.html, and the check after the
  // loop reads the page that the final pass left.
  for (const char* example : {"bypass-roundabout.json", "worked-example.json"}) {
    SCOPED_TRACE(example);
    const std::string file = Example(example);
    const ToolRun byJson = Run({"compare", "--json", file});
    const ToolRun run = Run({"compare", "--html", "page.html", "--paper", "letter", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("FHWA and HCM 7 methods"), std::string::npos) << "the table as before";
    const std::string page = ReadFile(Path("page.html"));
    // A comparison has no pictures, hence 0. The check also proves that the intersection row, with
    // its wide blank cell, spans as many columns as the approach rows.
    ExpectWellFormedPage(page, "en", 0);
    const json compared = json::parse(byJson.out);
    for (std::size_t s = 0; s < compared["scenarios"].size(); ++s) {
      const json& scenario = compared["scenarios"][s];
      // Sections are numbered from 1 and the JSON array from 0. The closing quote keeps scenario-1
      // from matching scenario-10.
      const std::size_t from = page.find("id=\"scenario-" + std::to_string(s + 1) + "\"");
      ASSERT_NE(from, std::string::npos);
      // Cutting the page at the end of the section keeps equal figures in another scenario from
      // satisfying the search. It relies on sections not being nested, as the first closing tag
      // ends the part.
      const std::string part = page.substr(from, page.find("</section>", from) - from);
      for (const auto& [name, approach] : scenario["approaches"].items()) {
        EXPECT_NE(part.find(CompareRow(name, approach)), std::string::npos)
            << CompareRow(name, approach);
      }
      const json& whole = scenario["intersection"];
      // The blank cell covers the six columns of CompareRow that have no value for the whole
      // intersection: three for capacity and three for v/c. The delays and their difference then
      // fall under the delay columns, followed by the two letters.
      EXPECT_NE(
          part.find("<td colspan=\"6\"></td>" + NumberCell(whole["fhwa"]["intersection_delay"], 1) +
                    NumberCell(whole["hcm7"]["intersection_delay"], 1) +
                    SignedCell(whole["difference"]["intersection_delay"], 1) +
                    LosCell(whole["fhwa"]["level_of_service"]) +
                    LosCell(whole["hcm7"]["level_of_service"])),
          std::string::npos);
    }
    // What each method leaves out, in general and of this file.
    for (const char* method : {"fhwa", "hcm7"}) {
      const json& leftOut = compared["left_out"][method];
      // Compares two truth values: the sentence must be there exactly when the list has entries.
      // For an empty list the search is for "leaves out: ." and must fail, so a sentence that
      // lists nothing is caught too.
      EXPECT_EQ(page.find("leaves out: " + Joined(leftOut) + ".</p>") != std::string::npos,
                !leftOut.empty())
          << method;
    }
    for (const char* text :
         {"<h1>Roundabout methods compared</h1>",
          "<dd>FHWA roundabout method:", "<dd>HCM 7 roundabout method (HCM 7th edition",
          "<h3>What the FHWA method leaves out</h3>", "<h3>What the HCM 7 method leaves out</h3>",
          "@page { size: letter portrait;"}) {
      EXPECT_NE(page.find(text), std::string::npos) << text;
    }
  }
  // Both methods leave the worked example's three-lane entry out.
  EXPECT_NE(ReadFile(Path("page.html"))
                .find("<li>westbound: <span class=\"not-evaluated\">FHWA: not evaluated: more than "
                      "2 lanes</span>; <span class=\"not-evaluated\">HCM 7: not evaluated: more "
                      "than 2 lanes</span></li>"),
            std::string::npos);

  // Several files: a page each.
  ASSERT_EQ(Run({"compare", "--html", "both.html", Example("worked-example.json"),
                 Example("bypass-roundabout.json")})
                .status,
            0);
  // The position of the file among the arguments is put before the extension, so the second file
  // goes to both-2.html. The intersection names show that the pages are not swapped.
  EXPECT_NE(ReadFile(Path("both-2.html")).find("Harbour Road / Quarry Lane"), std::string::npos);
  EXPECT_NE(ReadFile(Path("both-1.html")).find("Worked example"), std::string::npos);

  const ToolRun unwritable =
      Run({"compare", "--html", "no/such/folder/page.html", Example("worked-example.json")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("FHWA and HCM 7 methods"), std::string::npos);
  // The message names the subcommand, unlike that of the plain evaluation, which starts with
  // "gyrocap:" alone.
  EXPECT_NE(unwritable.err.find("gyrocap compare: --html: cannot write no/such/folder/page.html"),
            std::string::npos)
      << unwritable.err;
}

TEST_F(ToolTest, ComparePageSpeaksTheLanguageOfTheMessages) {
  const std::string file = Example("bypass-roundabout.json");
  // The English page is written first and kept under its own name for the comparison of figures at
  // the end.
  ASSERT_EQ(Run({"compare", "--html", "page.html", file}).status, 0);
  const ToolRun run = Run({"compare", "--html", "seite.html", file}, {"GYROCAP_LANGUAGE=de"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string seite = ReadFile(Path("seite.html"));
  ExpectWellFormedPage(seite, "de", 0);
  // Some umlauts are typed directly and others written as escapes; both match the page only if the
  // compiler reads and encodes the literals as UTF-8.
  for (const std::string& text : {
           std::string("<h1>Kreisverkehrsverfahren im Vergleich</h1>"),
           std::string("<caption>Beide Verfahren im Szenario \u201ePM peak\u201c je Zufahrt"),
           std::string("<th scope=\"col\" class=\"difference\">HCM\u00a0\u2212 FHWA"),
           std::string("<h3>Was das Verfahren HCM 7 nicht abbildet</h3>"),
           std::string("<abbr title=\"wenden\">W</abbr>"),
           std::string("Von den Eingaben dieser Datei bildet das Verfahren nicht ab: Wenden, "
                       "Spitzenstundenfaktor, Bypässe, Kreis- und Ausfahrtsfahrstreifen."),
           std::string("<h3>Warnungen der Bibliothek (FHWA-Verfahren)</h3>"),
           std::string("FHWA: Wartezeit 5.3 s/Fz, Qualitätsstufe A."),
       }) {
    EXPECT_NE(seite.find(text), std::string::npos) << text;
  }
  // The leading bracket ties a word to the start of an element's text, so the same word in an
  // attribute or the style sheet does not count as untranslated.
  for (const char* text : {"Both methods", "leaves out", ">Capacity", ">Warnings", ">Approach"}) {
    EXPECT_EQ(seite.find(text), std::string::npos) << text;
  }
  // The same figures in the same cells: only the words differ.
  const std::string page = ReadFile(Path("page.html"));
  // The FHWA and HCM 7 capacities, the first two cells after the row's name. They keep the decimal
  // point in German as well, so one string serves both pages.
  const std::string row = "<td class=\"number\">1852.1</td><td class=\"number\">1211.7</td>";
  EXPECT_NE(page.find("<th scope=\"row\">northbound</th>" + row), std::string::npos);
  EXPECT_NE(seite.find("<th scope=\"row\">nordw\u00e4rts</th>" + row), std::string::npos);
}

// ---- The project --------------------------------------------------------

// The project block of tests/tool/fixtures/project.json goes whole into
// every JSON document, its title, number and alternative into every CSV, and
// onto every page: the title block and each printed page's head.
TEST_F(ToolTest, TheProjectGoesIntoTheJsonTheCsvAndEveryPage) {
  const std::string file = std::string(GYROCAP_FIXTURES) + "/project.json";
  // The block is compared as a whole, so a key that is missing, added or changed fails; the order
  // of the keys does not matter.
  const json project = {
      {"title", "Station Quarter access study"},
      {"number", "2026-017"},
      {"agency", "County Highways Department"},
      {"analyst", "R. Ortiz"},
      {"alternative", "Alternative B, two-lane north entry"},
      {"date", "2026-12-01"},
      {"notes", "Opening-year volumes from the 2026 counts; peak hour factor not applied."},
  };
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"--json"}, std::vector<std::string>{"compare", "--json"},
        std::vector<std::string>{"reserve", "--json"}}) {
    // The file name goes last, after the options, on a copy because the list's elements are const.
    std::vector<std::string> arguments = command;
    arguments.push_back(file);
    const ToolRun run = RunList(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["project"], project) << command[0];
  }
  // A file without one gives no "project", not an empty one.
  EXPECT_FALSE(
      json::parse(Run({"--json", Example("worked-example.json")}).out).contains("project"));

  // The alternative contains a comma and so must be quoted as one CSV field; the title and number
  // need no quotes. The outer commas make sure that whole fields are matched.
  const std::string columns =
      ",Station Quarter access study,2026-017,"
      "\"Alternative B, two-lane north entry\",";
  // The evaluation's and the comparison's CSV.
  for (const bool compare : {false, true}) {
    ASSERT_EQ((compare ? Run({"compare", "--csv", "project.csv", file})
                       : Run({"--csv", "project.csv", file}))
                  .status,
              0);
    const std::string csv = ReadFile(Path("project.csv"));
    EXPECT_NE(csv.find(",project title,project number,project alternative,"), std::string::npos)
        << csv;
    // Each line ends in CR LF, the header included, so the line ends less one are the data rows.
    // With a header and eight rows, nine line ends require the project's columns eight times.
    EXPECT_EQ(Count(csv, columns), Count(csv, "\r\n") - 1) << csv;
  }

  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"--html", "project.html"},
        std::vector<std::string>{"compare", "--html", "project.html"},
        std::vector<std::string>{"reserve", "--html", "project.html"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> arguments = command;
    arguments.push_back(file);
    ASSERT_EQ(RunList(arguments).status, 0);
    const std::string page = ReadFile(Path("project.html"));
    // The entries are matched as one run, which fixes their order as well as their text. The
    // printed head takes only the title, number and alternative, the same three as the CSV.
    for (const std::string& text : {
             std::string("<dt>Project</dt>\n<dd>Station Quarter access study</dd>\n"
                         "<dt>Project number</dt>\n<dd>2026-017</dd>\n"
                         "<dt>Agency</dt>\n<dd>County Highways Department</dd>\n"
                         "<dt>Analyst</dt>\n<dd>R. Ortiz</dd>\n"
                         "<dt>Alternative</dt>\n<dd>Alternative B, two-lane north entry</dd>\n"
                         "<dt>Study date</dt>\n<dd>2026-12-01</dd>\n<dt>Notes</dt>\n"),
             std::string("@top-left { content: \"Station Quarter access study \u00b7 2026-017 "
                         "\u00b7 Alternative B, two-lane north entry\";"),
         }) {
      EXPECT_NE(page.find(text), std::string::npos) << text;
    }
  }
  // Without a project, both the block and the rule for the printed head are left out, not written
  // empty.
  ASSERT_EQ(Run({"--html", "plain.html", Example("worked-example.json")}).status, 0);
  const std::string plain = ReadFile(Path("plain.html"));
  EXPECT_EQ(plain.find("@top-left"), std::string::npos);
  EXPECT_EQ(plain.find("<dt>Project"), std::string::npos);

  // Markup in a project text is shown, not obeyed, in the block and the head;
  // a project of notes alone names nothing in the head.
  WriteFile(Path("markup.json"),
            R"({"project": {"title": "<b>A & B</b> </style><script>", "number": "\"7\"",
                            "analyst": "<img src=x>"},
                "scenarios": [{"volumes": {"northbound": {"through": 100}}}]})");
  // The input names no intersection, approaches or lanes, only one volume, and the run must still
  // succeed.
  ASSERT_EQ(Run({"--html", "markup.html", "markup.json"}).status, 0);
  const std::string markup = ReadFile(Path("markup.html"));
  // In the head the quotes around 7 become \22, since a bare quote would end the CSS string. With
  // no alternative given, the head stops after the number without a trailing dot.
  for (const std::string& text : {
           std::string("<dd>&lt;b&gt;A &amp; B&lt;/b&gt; &lt;/style&gt;&lt;script&gt;</dd>"),
           std::string("<dd>&lt;img src=x&gt;</dd>"),
           std::string("@top-left { content: \"\\3c b\\3e A \\26  B\\3c /b\\3e  \\3c /style\\3e "
                       "\\3c script\\3e  \u00b7 \\22 7\\22 \";"),
       }) {
    EXPECT_NE(markup.find(text), std::string::npos) << text;
  }
  // This list looks for the opening of the img tag, not for src=, because the analyst's text
  // legitimately shows src=x. For the same reason this page cannot go through
  // ExpectWellFormedPage, which bans src= anywhere.
  for (const char* text : {"<b>", "<script", "<img", "</style><"}) {
    EXPECT_EQ(markup.find(text), std::string::npos) << text;
  }
  WriteFile(Path("notes.json"), R"({"project": {"notes": "draft"},
                                    "scenarios": [{"volumes": {"northbound": {"through": 1}}}]})");
  ASSERT_EQ(Run({"--html", "notes.html", "notes.json"}).status, 0);
  const std::string notes = ReadFile(Path("notes.html"));
  EXPECT_NE(notes.find("<dt>Notes</dt>\n<dd>draft</dd>"), std::string::npos);
  // Notes fill the title block but not the head, and with nothing else to show the whole rule must
  // be missing.
  EXPECT_EQ(notes.find("@top-left"), std::string::npos);
}

}  // namespace
}  // namespace gyrocap::testing
