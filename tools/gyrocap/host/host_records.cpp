#include "host/host_records.h"

#include <algorithm>
#include <cstring>

namespace gyrocap::tool {

using namespace gyrocap::layout;

HostRecords::HostRecords(const IntersectionInput& intersection, const RunSettings& settings)
    : record_(RecordSize(static_cast<std::uint32_t>(intersection.scenarios.size())), 0),
      options_(kOptionsSize, 0) {
  Store<std::int32_t>(recordVersion, kRecordVersion);
  Store<std::int32_t>(optionsVersion, kOptionsVersion);
  // The caller keeps the path within the field, its terminating zero included.
  std::memcpy(At(logPath), settings.logPath.data(),
              std::min<std::size_t>(settings.logPath.size(), logPath.width - 1));
  Store<std::uint8_t>(warningLevel, settings.warningLevel);
  Store<std::uint16_t>(intersectionNumber, intersection.number);
  Store<double>(periodHours, intersection.periodHours);
  Store<std::int32_t>(writeReport, settings.writeReport ? 1 : 0);
  Store<std::int32_t>(leftHandTraffic, intersection.leftHandTraffic ? 1 : 0);

  for (std::uint32_t a = 0; a < kApproachCount; ++a) {
    const ApproachInput& approach = intersection.approaches[a];
    unsigned char* lanes = At(laneCounts, a);
    for (std::size_t k = 0; k < kLaneTypes.size(); ++k) {
      StoreAt<std::uint8_t>(lanes + kLaneTypes[k].offset, approach.lanes[k]);
    }
    unsigned char* mix = At(vehicleMix, a);
    StoreAt<std::int32_t>(mix + useVehicleMix.offset, approach.vehicleMixOn ? 1 : 0);
    StoreAt<double>(mix + singleUnitShare.offset, approach.singleUnitShare);
    StoreAt<double>(mix + trailerTruckShare.offset, approach.trailerTruckShare);
    Store<double>(pedestrianVolume, approach.pedestrians, a);
    for (std::uint32_t m = 0; m < kMovementCount; ++m) {
      Store<double>(bicycleVolume, approach.bicycles[m], kMovementCount * a + m);
    }
  }

  for (std::size_t s = 0; s < intersection.scenarios.size(); ++s) {
    const ScenarioInput& scenario = intersection.scenarios[s];
    for (std::uint32_t a = 0; a < kApproachCount; ++a) {
      for (std::uint32_t m = 0; m < kMovementCount; ++m) {
        Store<double>(movementVolume, scenario.volumes[a][m], kMovementCount * a + m, s);
      }
    }
  }
}

unsigned char* HostRecords::At(const Field& field, std::uint32_t index, std::size_t scenario) {
  return FieldAddress(record_.data(), record_.data() + kScenarioStride * scenario, options_.data(),
                      field, index);
}

}  // namespace gyrocap::tool
