// Both methods side by side, scenario by scenario and approach by approach:
// capacity, v/c, control delay, level of service and queue of each, and how
// far the HCM figures lie from the FHWA ones.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// `fhwa` and `hcm7` hold the same scenarios in the same order.
void WriteCompareTable(std::ostream& out, const IntersectionInput& intersection,
                       const std::vector<ScenarioResult>& fhwa,
                       const std::vector<ScenarioResult>& hcm7);
void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7);
// The document WriteCompareJson writes.
nlohmann::ordered_json CompareJsonDocument(const IntersectionInput& intersection,
                                           const std::vector<ScenarioResult>& fhwa,
                                           const std::vector<ScenarioResult>& hcm7);

// One input file of a comparison: both methods' results, or none when it
// could not be read.
struct ComparedFile {
  std::string fileName;
  bool evaluated = false;
  IntersectionInput intersection;
  std::vector<ScenarioResult> fhwa;
  std::vector<ScenarioResult> hcm7;
};

// The comparison of every file as CSV, one row per file, scenario and
// approach with the figures and differences of WriteCompareJson, as
// WriteCsv writes its file (RFC 4180, units in the English header).
void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files);

}  // namespace gyrocap::tool
