#include <string>
#include <vector>

#include "output/csv.h"
#include "text/compare_figures.h"
#include "text/text.h"

namespace gyrocap::tool {

void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files) {
  constexpr const char* kHeader[] = {
      "file",
      "intersection number",
      "intersection name",
      "scenario",
      "approach",
      "FHWA capacity (PCE/h)",
      "HCM 7 capacity (PCE/h)",
      "capacity HCM-FHWA (PCE/h)",
      "capacity HCM-FHWA (%)",
      "FHWA v/c",
      "HCM 7 v/c",
      "v/c HCM-FHWA",
      "FHWA control delay (s/veh)",
      "HCM 7 control delay (s/veh)",
      "control delay HCM-FHWA (s/veh)",
      "FHWA level of service",
      "HCM 7 level of service",
      "FHWA 95th-percentile queue (veh)",
      "HCM 7 95th-percentile queue (veh)",
      "95th-percentile queue HCM-FHWA (veh)",
      "FHWA not evaluated because",
      "HCM 7 not evaluated because",
      "FHWA intersection control delay (s/veh)",
      "HCM 7 intersection control delay (s/veh)",
      "intersection control delay HCM-FHWA (s/veh)",
      "FHWA intersection level of service",
      "HCM 7 intersection level of service",
  };
  WriteCsvRecord(out, std::vector<std::string>(std::begin(kHeader), std::end(kHeader)));
  for (const ComparedFile& file : files) {
    if (!file.evaluated) continue;
    for (std::size_t s = 0; s < file.fhwa.size() && s < file.hcm7.size(); ++s) {
      const ScenarioResult& fhwa = file.fhwa[s];
      const ScenarioResult& hcm7 = file.hcm7[s];
      for (int a = 0; a < kApproaches; ++a) {
        const ApproachResult& f = fhwa.approaches[a];
        const ApproachResult& h = hcm7.approaches[a];
        WriteCsvRecord(out, {file.fileName,
                             std::to_string(file.intersection.number),
                             file.intersection.name,
                             fhwa.name,
                             kApproachNames[a],
                             CsvNumber(f.capacity),
                             CsvNumber(h.capacity),
                             CsvNumber(Difference(f.capacity, h.capacity)),
                             CsvNumber(RelativeDifference(f.capacity, h.capacity)),
                             CsvNumber(f.saturation),
                             CsvNumber(h.saturation),
                             CsvNumber(Difference(f.saturation, h.saturation)),
                             CsvNumber(f.controlDelay),
                             CsvNumber(h.controlDelay),
                             CsvNumber(Difference(f.controlDelay, h.controlDelay)),
                             LevelText(f.levelOfService),
                             LevelText(h.levelOfService),
                             CsvNumber(f.queue95),
                             CsvNumber(h.queue95),
                             CsvNumber(Difference(f.queue95, h.queue95)),
                             f.undefinedReason,
                             h.undefinedReason,
                             CsvNumber(fhwa.intersectionDelay),
                             CsvNumber(hcm7.intersectionDelay),
                             CsvNumber(Difference(fhwa.intersectionDelay, hcm7.intersectionDelay)),
                             fhwa.levelOfService,
                             hcm7.levelOfService});
      }
    }
  }
}

}  // namespace gyrocap::tool
