// The two host records of one intersection, built the way the host
// application lays them out: every field written through the layout table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gyrocap/record_layout.h"
#include "input/input.h"

namespace gyrocap::tool {

// What the run adds to the records beside the intersection's own inputs.
class LogReader;  // host/log_lines.h

struct RunSettings {
  std::string logPath;  // empty: no log
  // The log kept open to read it back; null: read by its path.
  const LogReader* logReader = nullptr;
  std::uint8_t warningLevel = 1;
  bool writeReport = false;
};

class HostRecords {
 public:
  HostRecords(const IntersectionInput& intersection, const RunSettings& settings);

  [[nodiscard]] unsigned char* record() { return record_.data(); }
  [[nodiscard]] unsigned char* options() { return options_.data(); }

  // A view of scenario `scenario` for reading back its results.
  [[nodiscard]] layout::RecordView View(std::uint8_t scenario) {
    return layout::RecordView(record_.data(), scenario, options_.data());
  }

 private:
  unsigned char* At(const layout::Field& field, std::uint32_t index = 0, std::size_t scenario = 0);
  template <typename T>
  void Store(const layout::Field& field, T value, std::uint32_t index = 0,
             std::size_t scenario = 0) {
    layout::StoreAt<T>(At(field, index, scenario), value);
  }

  std::vector<unsigned char> record_;
  std::vector<unsigned char> options_;
};

}  // namespace gyrocap::tool
