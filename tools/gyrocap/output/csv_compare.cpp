#include <string>
#include <vector>

#include "methods/method_table.h"
#include "output/csv.h"
#include "text/compare_figures.h"
#include "text/text.h"

namespace gyrocap::tool {

void WriteCompareCsv(std::ostream& out, const std::vector<ComparedFile>& files) {
  // The methods of the first file compared; every file has the same two.
  MethodPair methods{&DefaultMethod(), &DefaultMethod()};
  for (const ComparedFile& file : files) {
    if (!file.evaluated) continue;
    methods = {&MethodOfResults(file.first), &MethodOfResults(file.second)};
    break;
  }
  const std::string a = methods.first->title;
  const std::string b = methods.second->title;
  const std::string difference = DifferenceTitle(methods);
  WriteCsvRecord(out, {"file",
                       "intersection number",
                       "intersection name",
                       "scenario",
                       "approach",
                       a + " capacity (PCE/h)",
                       b + " capacity (PCE/h)",
                       "capacity " + difference + " (PCE/h)",
                       "capacity " + difference + " (%)",
                       a + " v/c",
                       b + " v/c",
                       "v/c " + difference,
                       a + " control delay (s/veh)",
                       b + " control delay (s/veh)",
                       "control delay " + difference + " (s/veh)",
                       a + " level of service",
                       b + " level of service",
                       a + " 95th-percentile queue (veh)",
                       b + " 95th-percentile queue (veh)",
                       "95th-percentile queue " + difference + " (veh)",
                       a + " not evaluated because",
                       b + " not evaluated because",
                       a + " intersection control delay (s/veh)",
                       b + " intersection control delay (s/veh)",
                       "intersection control delay " + difference + " (s/veh)",
                       a + " intersection level of service",
                       b + " intersection level of service"});
  for (const ComparedFile& file : files) {
    if (!file.evaluated) continue;
    for (std::size_t s = 0; s < file.first.size() && s < file.second.size(); ++s) {
      const ScenarioResult& fhwa = file.first[s];
      const ScenarioResult& hcm7 = file.second[s];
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
