// The command-line host's JSON reader on arbitrary files: each gives either
// an intersection, which is then evaluated through libgyrocap.so and by the
// HCM method scenario by scenario and printed in every output form, or an
// InputError that names the file. Any other exception, a crash or a sanitizer report is a fault,
// and so is an intersection with a value the reader promises to refuse.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_host.h"
#include "host/host_records.h"
#include "input/input.h"
#include "methods/fhwa/fhwa_results.h"
#include "methods/hcm7/hcm7_evaluation.h"
#include "methods/hcm7/hcm7_input.h"
#include "output/json.h"
#include "output/table.h"
#include "results/results.h"

namespace {

using namespace gyrocap;

constexpr char kFileName[] = "fuzzed.json";

// Finite and not negative: what the reader lets through for every volume,
// share and count of pedestrians or bicycles.
void CheckQuantity(double value, const char* what) {
  if (!std::isfinite(value) || value < 0.0) fuzzing::Fail(what);
}

void CheckIntersection(const tool::IntersectionInput& intersection) {
  if (intersection.scenarios.empty() || intersection.scenarios.size() > tool::kMaxScenarios) {
    fuzzing::Fail("scenario count out of range", intersection.scenarios.size());
  }
  if (!std::isfinite(intersection.periodHours) || intersection.periodHours <= 0.0) {
    fuzzing::Fail("period not above 0");
  }
  for (int a = 0; a < tool::kApproaches; ++a) {
    const tool::ApproachInput& approach = intersection.approaches[a];
    CheckQuantity(approach.singleUnitShare, "single-unit share");
    CheckQuantity(approach.trailerTruckShare, "trailer share");
    if (approach.singleUnitShare + approach.trailerTruckShare > 1.0 + 1e-9) {
      fuzzing::Fail("shares above 1");
    }
    CheckQuantity(approach.pedestrians, "pedestrians");
    for (double bicycles : approach.bicycles) CheckQuantity(bicycles, "bicycles");
    const tool::HcmApproachInput& hcm = tool::HcmInputOf(intersection).approaches[a];
    for (const auto& lanes : {hcm.circulatingLanes, hcm.exitingLanes}) {
      if (lanes && *lanes != 1 && *lanes != 2) fuzzing::Fail("HCM lanes not 1 or 2");
    }
    for (const auto& share : {hcm.leftLaneShare, hcm.heavyVehicleShare}) {
      if (share && (!std::isfinite(*share) || *share < 0.0 || *share > 1.0)) {
        fuzzing::Fail("HCM share out of range");
      }
    }
    if (hcm.laneAssignment && tool::EntryLaneCount(approach.lanes) != 2) {
      fuzzing::Fail("lane assignment on an entry without two lanes");
    }
  }
  if (const auto& factor = tool::HcmInputOf(intersection).peakHourFactor) {
    if (!(*factor > 0.0 && *factor <= 1.0)) fuzzing::Fail("peak hour factor out of range");
  }
  for (const tool::ScenarioInput& scenario : intersection.scenarios) {
    for (const auto& volumes : scenario.volumes) {
      for (double volume : volumes) CheckQuantity(volume, "volume");
    }
    for (double uTurns : scenario.uTurns) CheckQuantity(uTurns, "U-turns");
  }
}

bool IsLevel(tool::LevelOfService level) { return level != tool::LevelOfService::kNone; }

void Evaluate(const tool::IntersectionInput& intersection) {
  tool::HostRecords records(intersection, tool::RunSettings{});
  std::vector<tool::ScenarioResult> results;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    std::uint8_t tally = 0;
    fuzzing::Library::Get().evaluate(records.record(), records.options(),
                                     static_cast<std::int32_t>(s), nullptr, &tally);
    results.push_back(
        tool::ReadResults(records.View(static_cast<std::uint8_t>(s)), intersection, s, tally));
    if (!IsLevel(results.back().levelOfService)) fuzzing::Fail("no level of service", s);
  }
  std::ostringstream table;
  std::ostringstream json;
  tool::WriteTable(table, intersection, results);
  tool::WriteJson(json, intersection, results);
  if (table.str().empty() || json.str().empty()) fuzzing::Fail("no output");

  // The same file by the HCM method, alone and beside the FHWA one.
  std::vector<tool::ScenarioResult> hcm7;
  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    hcm7.push_back(tool::EvaluateHcm7(intersection, s));
    const tool::ScenarioResult& result = hcm7.back();
    if (!IsLevel(result.levelOfService)) fuzzing::Fail("no HCM level of service", s);
    for (const tool::ApproachResult& approach : result.approaches) {
      if (!approach.evaluated()) {
        if (!approach.lanes.empty()) fuzzing::Fail("lanes of an approach not evaluated", s);
        continue;
      }
      for (const tool::LaneResult& lane : approach.lanes) {
        if (!IsLevel(lane.levelOfService)) fuzzing::Fail("no HCM lane level of service", s);
      }
    }
  }
  std::ostringstream hcmTable;
  std::ostringstream hcmJson;
  std::ostringstream compared;
  tool::WriteTable(hcmTable, intersection, hcm7);
  tool::WriteJson(hcmJson, intersection, hcm7);
  tool::WriteCompareJson(compared, intersection, results, hcm7);
  if (hcmTable.str().empty() || hcmJson.str().empty() || compared.str().empty()) {
    fuzzing::Fail("no HCM output");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  tool::IntersectionInput intersection;
  try {
    intersection = tool::ParseIntersection(text, kFileName);
  } catch (const tool::InputError& error) {
    // A clear error says which file, then where and what.
    const std::string message = error.what();
    const std::string lead = std::string(kFileName) + ": ";
    if (message.rfind(lead, 0) != 0 || message.size() <= lead.size()) {
      fuzzing::Fail("an error that does not name the file");
    }
    return 0;
  }
  CheckIntersection(intersection);
  Evaluate(intersection);
  return 0;
}
