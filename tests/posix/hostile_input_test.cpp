// Hostile input through the built library: numbers no host should send, lane
// counts at their limit, a log path that names no writable file, a status
// window that lies, a language library that answers nothing or a megabyte, a
// report writer without its entry point. Each case states what the library
// makes of it, and every case checks that nothing outside the evaluated
// scenario's result fields changed.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gyrocap_library.h"
#include "status_window.h"
#include "temp_folder.h"
#include "worked_checks.h"

namespace gyrocap::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHuge = 1e308;

// Scenario 1 of a two-scenario record, addressed through a high index: the
// fixed part and scenario 0 must come out as the host left them.
constexpr int kScenario = 1;
constexpr int32_t kScenarioIndex = 257;
constexpr uint16_t kIntersection = 31;

constexpr char kPeriodWarning[] =
    "Intersection #31: Non-standard time period. Expected 1.00 or 0.25.  Calculation will still "
    "run.";
constexpr char kTurnLanesWarning[] =
    "Intersection #31: No exclusive through lanes using turn lanes.";

// A plain intersection over the host's byte pattern: one through lane per
// entry, light traffic, the mix on for eastbound and westbound, pedestrians
// below the impedance, an hour's period. Every approach has a finite delay,
// the intersection "A", and no warning is due.
void SetUpPlainIntersection(Records& records) {
  records.FillPattern();
  records.SetInt32(layout::recordVersion, layout::kRecordVersion);
  records.SetInt32(layout::optionsVersion, layout::kOptionsVersion);
  records.SetInt32(layout::writeReport, 0);
  records.SetInt32(layout::leftHandTraffic, 0);
  records.SetText(layout::logPath, "");
  records.SetUInt8(layout::warningLevel, 1);
  records.SetUInt16(layout::intersectionNumber, kIntersection);
  records.SetDouble(layout::periodHours, 0, 1.0);
  for (int approach = 0; approach < 4; ++approach) {
    records.SetLanes(approach, {0, 0, 1, 0, 0, 0});
    records.SetVehicleMix(approach, approach % 2 == 1, 0.04, 0.02);
    records.SetVolumes(approach, 100, 200, 50, kScenario);
    records.SetBicycles(approach, 0, 0, 0);
    records.SetDouble(layout::pedestrianVolume, static_cast<uint32_t>(approach), 50);
  }
}

// Nothing outside scenario 1's result fields changed: the fixed part, the
// host's stretches and slots, scenario 0, the options.
void ExpectOnlyResultFieldsChanged(Records& after, const Records& before) {
  const std::vector<bool> writable = WritableBytes(after, kScenario);
  ASSERT_EQ(after.record.size(), before.record.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.record.size(); ++i) {
    if (after.record[i] != before.record[i] && !writable[i] && changed++ < 5) {
      ADD_FAILURE() << "record byte " << i << " changed";
    }
  }
  EXPECT_EQ(changed, 0u);
  EXPECT_EQ(after.options, before.options);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What kind of value a result holds.
enum class Kind { Finite, NaN, PlusInfinity, MinusInfinity, Undefined };

Kind KindOf(double value) {
  if (SameBits(value, kUndefinedResult)) return Kind::Undefined;
  if (std::isnan(value)) return Kind::NaN;
  if (std::isinf(value)) return value > 0 ? Kind::PlusInfinity : Kind::MinusInfinity;
  return Kind::Finite;
}

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Finite:
      return "finite";
    case Kind::NaN:
      return "NaN";
    case Kind::PlusInfinity:
      return "+infinity";
    case Kind::MinusInfinity:
      return "-infinity";
    case Kind::Undefined:
      return "UNDEFINED_RESULT";
  }
  return "?";
}

// One letter each, so that a table row reads as the four approaches.
constexpr Kind F = Kind::Finite;
constexpr Kind N = Kind::NaN;
constexpr Kind I = Kind::PlusInfinity;
constexpr Kind U = Kind::Undefined;

// What an evaluation gives: per approach the kind of its delay and of its
// queue, the kind of the intersection's delay, its level of service.
struct Outcome {
  std::array<Kind, 4> delay;
  std::array<Kind, 4> queue;
  Kind average;
  char los;
};

constexpr Outcome kAllFinite{{F, F, F, F}, {F, F, F, F}, F, 'A'};

// The outcome, and the model's own agreements: the delay slot repeats the
// approach's delay, the four queue slots hold one value, the copy repeats the
// average.
void ExpectOutcome(Records& records, const Outcome& want) {
  const auto value = [&](const layout::Field& field, uint32_t index) {
    return records.Double(field, index, kScenario);
  };
  for (uint32_t j = 0; j < 4; ++j) {
    SCOPED_TRACE("approach " + std::to_string(j));
    const double delay = value(layout::approachDelay, j);
    const double queue = value(layout::movementQueueSlotsA, 3 * j);
    EXPECT_EQ(KindOf(delay), want.delay[j]) << NameOf(KindOf(delay)) << " " << delay;
    EXPECT_EQ(KindOf(queue), want.queue[j]) << NameOf(KindOf(queue)) << " " << queue;
    EXPECT_TRUE(SameBits(value(layout::movementDelaySlots, 3 * j), delay));
    for (const layout::Field* field : {&layout::movementQueueSlotsB, &layout::movementQueueSlotsC,
                                       &layout::movementQueueSlotsD}) {
      EXPECT_TRUE(SameBits(value(*field, 3 * j), queue)) << field->name;
    }
  }
  const double average = value(layout::intersectionDelay, 0);
  EXPECT_EQ(KindOf(average), want.average) << NameOf(KindOf(average)) << " " << average;
  EXPECT_TRUE(SameBits(value(layout::intersectionDelayCopy, 0), average));
  EXPECT_EQ(records.Text(layout::intersectionLos, kScenario), std::string(1, want.los));
}

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    logPath = folder.File("run.log");
    SetUpPlainIntersection(records);
    records.SetText(layout::logPath, logPath);
  }

  // Evaluates scenario 1 and checks that only its result fields changed.
  void Evaluate(GyrocapWindow* statusWindow = nullptr, GyrocapLibrary* library = nullptr) {
    const Records before = records;
    GyrocapLibrary& target = library != nullptr ? *library : GyrocapLibrary::Get();
    ASSERT_EQ(target.Evaluate(records, kScenarioIndex, statusWindow, &tally), 0);
    ExpectOnlyResultFieldsChanged(records, before);
  }

  TempFolder folder;
  std::string logPath;
  Records records{2};
  std::vector<WindowEvent> events;
  StatusWindow window{events};
  uint8_t tally = 0;
};

// ---- Numbers: NaN, infinities, negative and huge values --------------------

// Approach 0 (northbound, mix off) feeds the circulating flow of approach 3
// with its left and through movements and of approach 2 with its left turns;
// approach 1 (eastbound, mix on) feeds those of approaches 0 and 3.
struct NumberCase {
  const char* label;
  void (*spoil)(Records&);
  Outcome outcome;
  int warnings;  // the time-period warning
};

void NorthboundThrough(Records& r, double volume) {
  r.SetDouble(layout::movementVolume, 1, volume, kScenario);
}
void EastboundSingleUnitShare(Records& r, double share) { r.SetVehicleMix(1, true, share, 0.02); }
void EastboundTrailerShare(Records& r, double share) { r.SetVehicleMix(1, true, 0.04, share); }
void NorthboundPedestrians(Records& r, double pedestrians) {
  r.SetDouble(layout::pedestrianVolume, 0, pedestrians);
}
void Period(Records& r, double hours) { r.SetDouble(layout::periodHours, 0, hours); }

// Approach 0 and the approach its through flow loads, 3, get NaN.
constexpr Outcome kNorthboundNaN{{N, F, F, N}, {N, F, F, N}, N, 'F'};
// A NaN movement flow of approach 1 reaches approaches 0 and 3.
constexpr Outcome kEastboundNaN{{N, N, F, N}, {N, N, F, N}, N, 'F'};
// Every delay and queue of the run.
constexpr Outcome kAllNaN{{N, N, N, N}, {N, N, N, N}, N, 'F'};

const NumberCase kNumberCases[] = {
    // A NaN flow: NaN delay for the approach and for the one it loads.
    {"volume_nan", [](Records& r) { NorthboundThrough(r, kNaN); }, kNorthboundNaN, 0},
    // An infinite flow: an infinite delay and queue; approach 3's capacity
    // falls to minus infinity, which serves nothing: +infinity too. The
    // average is infinity over infinity, NaN.
    {"volume_plus_infinity",
     [](Records& r) { NorthboundThrough(r, kInfinity); },
     {{I, F, F, I}, {I, F, F, I}, N, 'F'},
     0},
    // Minus infinity: (x - 1)^2 + L x is infinity minus infinity, NaN; for
    // approach 3 the capacity is +infinity, delay 0 and queue 0 × infinity.
    {"volume_minus_infinity",
     [](Records& r) { NorthboundThrough(r, -kInfinity); },
     {{N, F, F, F}, {N, F, F, N}, N, 'F'},
     0},
    // Negative volumes go through the arithmetic as they are.
    {"volumes_negative", [](Records& r) { r.SetVolumes(0, -100, -200, -50, kScenario); },
     kAllFinite, 0},
    // A huge flow: its square overflows, the delay is +infinity; approach 3's
    // capacity goes negative, +infinity; the flows still add up finitely.
    {"volume_huge",
     [](Records& r) { NorthboundThrough(r, kHuge); },
     {{I, F, F, I}, {I, F, F, I}, I, 'F'},
     0},
    // A share that is NaN, infinite or huge makes the movement flows NaN
    // ((trailer + single) + car is infinity minus infinity).
    {"share_nan", [](Records& r) { EastboundSingleUnitShare(r, kNaN); }, kEastboundNaN, 0},
    {"share_plus_infinity", [](Records& r) { EastboundSingleUnitShare(r, kInfinity); },
     kEastboundNaN, 0},
    {"share_minus_infinity", [](Records& r) { EastboundTrailerShare(r, -kInfinity); },
     kEastboundNaN, 0},
    {"share_huge", [](Records& r) { EastboundTrailerShare(r, kHuge); }, kEastboundNaN, 0},
    {"share_negative", [](Records& r) { EastboundSingleUnitShare(r, -0.5); }, kAllFinite, 0},
    // Pedestrians: NaN passes no test and makes the factor NaN; +infinity and
    // huge volumes drive the one-lane factor, and so the capacity, below 0:
    // +infinity; negative and -infinity are at most 75: no impedance.
    {"pedestrians_nan",
     [](Records& r) { NorthboundPedestrians(r, kNaN); },
     {{N, F, F, F}, {N, F, F, F}, N, 'F'},
     0},
    {"pedestrians_plus_infinity",
     [](Records& r) { NorthboundPedestrians(r, kInfinity); },
     {{I, F, F, F}, {I, F, F, F}, I, 'F'},
     0},
    {"pedestrians_minus_infinity", [](Records& r) { NorthboundPedestrians(r, -kInfinity); },
     kAllFinite, 0},
    {"pedestrians_negative", [](Records& r) { NorthboundPedestrians(r, -200); }, kAllFinite, 0},
    {"pedestrians_huge",
     [](Records& r) { NorthboundPedestrians(r, 1e300); },
     {{I, F, F, F}, {I, F, F, F}, I, 'F'},
     0},
    // Periods: all warned about. NaN makes everything NaN; an infinite
    // period multiplies a bracket of 0 (the root of (x - 1)^2 is 1 - x), and 0
    // divides under the root: NaN, level "F". A negative or a huge period
    // gives finite values.
    {"period_nan", [](Records& r) { Period(r, kNaN); }, kAllNaN, 1},
    {"period_plus_infinity", [](Records& r) { Period(r, kInfinity); }, kAllNaN, 1},
    {"period_minus_infinity", [](Records& r) { Period(r, -kInfinity); }, kAllNaN, 1},
    {"period_zero", [](Records& r) { Period(r, 0.0); }, kAllNaN, 1},
    {"period_negative", [](Records& r) { Period(r, -1.0); }, kAllFinite, 1},
    {"period_huge", [](Records& r) { Period(r, 1e300); }, kAllFinite, 1},
};

class HostileNumbers : public HostileInputTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(HostileNumbers, GoThroughTheArithmeticUnclampedAndUntrapped) {
  const NumberCase& c = GetParam();
  c.spoil(records);
  Evaluate(&window);
  ExpectOutcome(records, c.outcome);
  EXPECT_EQ(tally, c.warnings);
  EXPECT_EQ(window.lines.size(), static_cast<std::size_t>(c.warnings));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileNumbers, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A few of the values behind the kinds: nothing is clamped on the way.
TEST_F(HostileInputTest, NegativeInputsAreUsedAsTheyAre) {
  records.SetVolumes(0, -100, -200, -50, kScenario);
  EastboundSingleUnitShare(records, -0.5);
  NorthboundPedestrians(records, -kInfinity);
  Evaluate();
  EXPECT_EQ(records.Double(layout::entryFlow, 0, kScenario), -350.0);
  EXPECT_EQ(records.Double(layout::movementSingleUnitPce, 3, kScenario),
            -75.0);  // 100 × -0.5 × 1.5
  EXPECT_EQ(records.Double(layout::entryCapacity, 0, kScenario),
            records.Double(layout::entryCapacityBase, 0, kScenario));
  // Approach 3's circulating flow: the eastbound left turns, less 300 northbound.
  EXPECT_EQ(records.Double(layout::circulatingFlow, 3, kScenario),
            records.Double(layout::movementPce, 3, kScenario) + -200.0 + -100.0);
}

// A capacity of zero or below serves nothing: +infinity delay and queue, and
// the approach still counts in the average.
TEST_F(HostileInputTest, AnEntryWithoutCapacityHasAnInfiniteDelayThatCountsInTheAverage) {
  records.SetVolumes(0, 3000, 0, 0, kScenario);  // approach 2's circulating flow: 3000
  records.SetVolumes(3, 0, 0, 0, kScenario);     // so only approach 2 is served by nobody
  Evaluate();
  EXPECT_LT(records.Double(layout::entryCapacity, 2, kScenario), 0.0);
  ExpectOutcome(records, {{F, F, I, U}, {F, F, I, U}, I, 'F'});
}

// ---- Lane counts of 255 ------------------------------------------------------

struct LaneCase {
  const char* label;
  std::array<uint8_t, 6> lanes;  // left, leftthru, thru, ritethru, rite, leftthrurite
  const char* laneWarning;       // the CountEntryLanes warning per approach, if any
};

const LaneCase kLaneCases[] = {
    {"left", {255, 0, 0, 0, 0, 0}, kTurnLanesWarning},
    {"leftthru", {0, 255, 0, 0, 0, 0}, kTurnLanesWarning},
    {"thru", {0, 0, 255, 0, 0, 0}, nullptr},
    {"ritethru", {0, 0, 0, 255, 0, 0}, kTurnLanesWarning},
    {"rite", {0, 0, 0, 0, 255, 0}, kTurnLanesWarning},
    {"leftthrurite", {0, 0, 0, 0, 0, 255}, kTurnLanesWarning},
    {"every_slot",
     {255, 255, 255, 255, 255, 255},
     "Intersection #31: Ignorning turn lanes using exclusive through lanes only."},
};

class LanesAt255 : public HostileInputTest, public ::testing::WithParamInterface<LaneCase> {};

// 255 entry lanes on every approach: each is warned about and undefined, none
// loads the circle, the intersection has no delay and level "F".
TEST_P(LanesAt255, MakeEveryApproachUndefinedWithItsWarnings) {
  const LaneCase& c = GetParam();
  for (int approach = 0; approach < 4; ++approach) {
    const auto& l = c.lanes;
    records.SetLanes(approach, {l[0], l[1], l[2], l[3], l[4], l[5]});
  }
  Evaluate(&window);
  ExpectOutcome(records, {{U, U, U, U}, {U, U, U, U}, U, 'F'});
  std::string log;
  int warnings = 0;
  for (int approach = 0; c.laneWarning != nullptr && approach < 4; ++approach, ++warnings) {
    log += std::string("Warning: ") + c.laneWarning + "\r\n";
  }
  for (const char* name : {"northbound", "eastbound", "southbound", "westbound"}) {
    log += std::string("Warning: Intersection #31 [") + name +
           "]: More than 2 lanes.  Calculation failed.\r\n";
    ++warnings;
  }
  EXPECT_EQ(ReadFile(logPath), log);
  EXPECT_EQ(tally, warnings);
  for (uint32_t j = 0; j < 4; ++j) {
    EXPECT_EQ(records.Double(layout::circulatingFlow, j, kScenario), 0.0);
    for (const layout::Field* field :
         {&layout::entryCapacityBase, &layout::entryCapacity, &layout::entryFlow}) {
      EXPECT_EQ(KindOf(records.Double(*field, j, kScenario)), Kind::Undefined) << field->name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, LanesAt255, ::testing::ValuesIn(kLaneCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Log paths that name no writable file ------------------------------------

// The period warning is due; with no log it is neither written, nor shown,
// nor counted, and the evaluation runs as usual.
class UnusableLogPath : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    Period(records, 0.5);
  }
  void ExpectNoLog() {
    EXPECT_EQ(tally, 0);
    EXPECT_TRUE(window.lines.empty());
    EXPECT_TRUE(events.empty());
    ExpectOutcome(records, kAllFinite);
  }
};

// No zero in its 256 bytes: no log is opened. Read on past the field, the
// bytes would name a file in our folder; none appears.
TEST_F(UnusableLogPath, WithoutATerminatingZeroOpensNoLog) {
  std::string unterminated = folder.path().string() + "/";
  unterminated.resize(layout::logPath.width, 'x');
  records.SetText(layout::logPath, unterminated);
  Evaluate(&window);
  ExpectNoLog();
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(UnusableLogPath, NamingAFolderOpensNoLog) {
  const fs::path logFolder = folder.path() / "logs";
  fs::create_directory(logFolder);
  records.SetText(layout::logPath, logFolder.string());
  Evaluate(&window);
  ExpectNoLog();
  EXPECT_TRUE(fs::is_directory(logFolder));
  EXPECT_TRUE(fs::is_empty(logFolder));
}

TEST_F(UnusableLogPath, InAMissingFolderCreatesNothing) {
  records.SetText(layout::logPath, folder.File("missing/run.log"));
  Evaluate(&window);
  ExpectNoLog();
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// What a child process sends back after its evaluation.
struct ChildReport {
  int cannotWrite = 0;  // access(W_OK) failed with EACCES before the call
  int32_t result = -1;
  uint8_t tally = 0;
  uint32_t statusLines = 0;
};

bool WriteAll(int descriptor, const void* bytes, std::size_t size) {
  const auto* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = write(descriptor, at, size);
    if (written <= 0) return false;
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int descriptor, void* bytes, std::size_t size) {
  auto* at = static_cast<char*>(bytes);
  while (size > 0) {
    const ssize_t got = read(descriptor, at, size);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// A file the caller may not write. The superuser ignores file permissions,
// so the call runs in a child process that first gives up the superuser's
// identity for an ordinary one; the child sends its record back.
TEST_F(UnusableLogPath, AFileWithoutWritePermissionIsLeftAsItWas) {
  const std::string earlier = "an earlier run\r\n";
  WriteFile(logPath, earlier);
  fs::permissions(logPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  GyrocapLibrary& library = GyrocapLibrary::Get();  // loaded before the fork
  const Records before = records;

  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(channel[0]);
    ChildReport report;
    constexpr uid_t kNobody = 65534;
    const bool dropped = geteuid() != 0 ||
                         (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                          setresuid(kNobody, kNobody, kNobody) == 0);
    report.cannotWrite = dropped && access(logPath.c_str(), W_OK) != 0 && errno == EACCES &&
                         access(logPath.c_str(), R_OK) == 0;
    report.result = library.Evaluate(records, kScenarioIndex, &window, &report.tally);
    report.statusLines = static_cast<uint32_t>(window.lines.size());
    const bool sent = WriteAll(channel[1], &report, sizeof report) &&
                      WriteAll(channel[1], records.record.data(), records.record.size()) &&
                      WriteAll(channel[1], records.options.data(), records.options.size());
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  ChildReport report;
  const bool received = ReadAll(channel[0], &report, sizeof report) &&
                        ReadAll(channel[0], records.record.data(), records.record.size()) &&
                        ReadAll(channel[0], records.options.data(), records.options.size());
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(received);

  ASSERT_TRUE(report.cannotWrite) << "the child could write the log: the case tests nothing";
  EXPECT_EQ(report.result, 0);
  EXPECT_EQ(report.tally, 0);
  EXPECT_EQ(report.statusLines, 0u);
  EXPECT_EQ(ReadFile(logPath), earlier);
  ExpectOnlyResultFieldsChanged(records, before);
  ExpectOutcome(records, kAllFinite);
}

// ---- Status windows that misbehave -------------------------------------------

// The run writes three warnings: the period, then two identical lane
// warnings (northbound and eastbound coded alike). A window that keeps its
// lines shows the repeated one once.
class MisbehavingWindow : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    Period(records, 0.5);
    records.SetLanes(0, {0, 1, 0, 0, 0, 0});
    records.SetLanes(1, {0, 1, 0, 0, 0, 0});
  }
  void ExpectLogged() {
    const std::string prefix = "Warning: ";
    EXPECT_EQ(ReadFile(logPath), prefix + kPeriodWarning + "\r\n" + prefix + kTurnLanesWarning +
                                     "\r\n" + prefix + kTurnLanesWarning + "\r\n");
    EXPECT_EQ(tally, 3);
    ExpectOutcome(records, kAllFinite);
  }
  // The get-line messages' line indexes.
  std::vector<uintptr_t> GetLineIndexes() const {
    std::vector<uintptr_t> indexes;
    for (const WindowEvent& event : events) {
      if (event.message == kGetLine) indexes.push_back(event.wParam);
    }
    return indexes;
  }
};

TEST_F(MisbehavingWindow, AWindowThatKeepsItsLinesShowsTheRepeatOnce) {
  Evaluate(&window);
  ExpectLogged();
  EXPECT_EQ(window.lines, (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning}));
}

// A window whose count is garbage: the count is taken as a signed 32-bit
// number, minus 1 gives the index asked for; no line is found there, so the
// buffer stays empty and every line is appended, the repeat too.
struct GarbageCount {
  const char* label;
  intptr_t count;
};

class GarbageLineCount : public MisbehavingWindow,
                         public ::testing::WithParamInterface<GarbageCount> {};

struct GarbageWindow : StatusWindow {
  GarbageWindow(std::vector<WindowEvent>& eventList, intptr_t answer)
      : StatusWindow(eventList), count(answer), inner(procedure) {
    procedure = &Procedure;
  }
  intptr_t count;
  GyrocapWindowProc inner;

  static intptr_t Procedure(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    auto& self = *static_cast<GarbageWindow*>(window);
    const intptr_t answer = self.inner(window, message, wParam, lParam);
    return message == kGetLineCount ? self.count : answer;
  }
};

TEST_P(GarbageLineCount, AppendsEveryLine) {
  const intptr_t count = GetParam().count;
  GarbageWindow garbage(events, count);
  Evaluate(&garbage);
  ExpectLogged();
  EXPECT_EQ(garbage.lines,
            (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning, kTurnLanesWarning}));
  const auto index =
      static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(count))) - 1u;
  EXPECT_EQ(GetLineIndexes(), std::vector<uintptr_t>(3, index));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GarbageLineCount,
    ::testing::Values(GarbageCount{"minus_five", -5},
                      GarbageCount{"int32_min", std::numeric_limits<int32_t>::min()},
                      GarbageCount{"int32_max", std::numeric_limits<int32_t>::max()},
                      GarbageCount{"beyond_32_bits", static_cast<intptr_t>(0x123456789ABCDEF0)},
                      GarbageCount{"intptr_max", std::numeric_limits<intptr_t>::max()}),
    [](const auto& info) { return std::string(info.param.label); });

// A window that never writes the buffer: it stays empty, so every line is
// appended, the repeat too.
TEST_F(MisbehavingWindow, AWindowThatNeverWritesTheBufferGetsEveryLine) {
  window.answerGetLine = [](char*) {};
  Evaluate(&window);
  ExpectLogged();
  EXPECT_EQ(window.lines,
            (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning, kTurnLanesWarning}));
}

// A window that fills all 4096 bytes without a zero: the last byte is zeroed
// before comparing, so the buffer reads as its first 4095 bytes; 'x's match
// no line, and every line is appended.
TEST_F(MisbehavingWindow, AWindowThatFillsTheBufferWithoutAZeroGetsEveryLine) {
  window.answerGetLine = [](char* buffer) { std::memset(buffer, 'x', kLineBufferSize); };
  Evaluate(&window);
  ExpectLogged();
  EXPECT_EQ(window.lines,
            (std::vector<std::string>{kPeriodWarning, kTurnLanesWarning, kTurnLanesWarning}));
}

// ---- Language libraries that answer nothing or a megabyte --------------------

class HostileTranslation : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    tablePath = folder.File("table");
    setenv("GYROCAP_TEST_WORDBANK_TABLE", tablePath.c_str(), 1);
    Period(records, 0.5);
  }
  void TearDown() override { unsetenv("GYROCAP_TEST_WORDBANK_TABLE"); }

  // Compared without printing a megabyte on a mismatch.
  void ExpectLog(const std::string& want) {
    const std::string log = ReadFile(logPath);
    const auto difference = std::mismatch(log.begin(), log.end(), want.begin(), want.end());
    EXPECT_TRUE(log == want) << "log of " << log.size() << " bytes, expected " << want.size()
                             << ", first difference at " << (difference.first - log.begin());
  }

  std::string tablePath;
};

// NULL for the prefix and the message: the built-in texts.
TEST_F(HostileTranslation, ANullAnswerLeavesTheBuiltInText) {
  WriteFile(tablePath, "warning\t(null)\nround_timeperiod\t(null)\n");
  Evaluate(&window);
  ExpectLog(std::string("Warning: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
  EXPECT_EQ(tally, 1);
}

const std::string kMegabyte(std::size_t{1} << 20, 'k');

// A megabyte with the built-in text's "%u": used, logged whole, shown cut to
// 4095 characters.
TEST_F(HostileTranslation, AMegabyteWithTheRightDirectiveIsLoggedWholeAndShownCut) {
  WriteFile(tablePath, "round_timeperiod\t" + kMegabyte + "%u\n");
  Evaluate(&window);
  ExpectLog("Warning: " + kMegabyte + "31\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kMegabyte.substr(0, 4095)});
  EXPECT_EQ(tally, 1);
}

// A megabyte without the directive is refused: the built-in text.
TEST_F(HostileTranslation, AMegabyteWithoutTheDirectiveIsRefused) {
  WriteFile(tablePath, "round_timeperiod\t" + kMegabyte + "%s%n\n");
  Evaluate(&window);
  ExpectLog(std::string("Warning: ") + kPeriodWarning + "\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
}

// A megabyte of prefix is plain text: written as it is, "%" and all, and not
// shown in the status window.
TEST_F(HostileTranslation, AMegabyteOfPrefixIsWrittenAsPlainText) {
  WriteFile(tablePath, "warning\t%n%s" + kMegabyte + "\n");
  Evaluate(&window);
  ExpectLog("%n%s" + kMegabyte + kPeriodWarning + "\r\n");
  EXPECT_EQ(window.lines, std::vector<std::string>{kPeriodWarning});
}

// A window that fills all 4096 bytes with the start of a 4095-character
// line: with its last byte zeroed the buffer is that line, which is then not
// appended again.
TEST_F(HostileTranslation, AFullBufferIsComparedAsItsFirst4095Bytes) {
  WriteFile(tablePath, "round_timeperiod\t" + kMegabyte + "%u\n");
  window.answerGetLine = [](char* buffer) { std::memset(buffer, 'k', kLineBufferSize); };
  Evaluate(&window);
  ExpectLog("Warning: " + kMegabyte + "31\r\n");
  EXPECT_TRUE(window.lines.empty());
  EXPECT_EQ(window.Messages(), (std::vector<uint32_t>{kGetLineCount, kGetLine}));
  EXPECT_EQ(tally, 1);
}

// ---- A report writer without its entry point ---------------------------------

// Loaded and unloaded again, nothing called, nothing shown, and the host's
// bytes are as the model left them.
TEST_F(HostileInputTest, AReportWriterWithoutItsEntryPointIsUnloadedAndNothingElseHappens) {
  const fs::path libraryFolder = folder.path() / "without_entry";
  fs::create_directories(libraryFolder);
  fs::copy_file(GYROCAP_LIBRARY_PATH, libraryFolder / "libgyrocap.so");
  fs::copy_file(GYROCAP_TEST_DOCEMIT_WITHOUT_ENTRY_PATH, libraryFolder / "Docemit.dll");
  const std::string recordPath = folder.File("docemit.record");
  setenv("GYROCAP_TEST_DOCEMIT_RECORD", recordPath.c_str(), 1);
  auto library = std::make_unique<GyrocapLibrary>((libraryFolder / "libgyrocap.so").string());
  records.SetInt32(layout::writeReport, 1);
  Evaluate(&window, library.get());
  unsetenv("GYROCAP_TEST_DOCEMIT_RECORD");
  EXPECT_EQ(ReadFile(recordPath), "load\nunload\n");
  EXPECT_TRUE(library->TakeMessageBoxes().empty());
  ExpectOutcome(records, kAllFinite);
}

}  // namespace
}  // namespace gyrocap::testing
