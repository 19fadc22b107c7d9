// The evaluation, the comparison and the capacity reserve as JSON for other
// programs, and the keys their documents share.
#pragma once

#include <cassert>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <vector>

#include "input/input.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/result_fields.h"
#include "results/results.h"

namespace gyrocap::tool {

// In JSON: a number or null (infinities and NaN as texts), a whole number,
// true or false, a text (null when empty, or as it is).
nlohmann::ordered_json FieldJson(FieldId id, const FieldValue& value);

// Adds the figures `ids` of `result` under their keys, in that order, to the
// object `item` (null: an empty one), which holds none of their keys yet. A
// list (FieldKind::kList) is not read from the catalogue: `list` gives its
// value. The members are appended as they are, without looking for a key
// among those before: the documents are built for every call of a host.
template <typename Result, typename List>
void AddFieldsJson(nlohmann::ordered_json& item, std::span<const FieldId> ids, const Result& result,
                   const List& list) {
  if (item.is_null()) item = nlohmann::ordered_json::object();
  auto& members = item.get_ref<nlohmann::ordered_json::object_t&>();
  members.reserve(members.size() + ids.size());
  for (const FieldId id : ids) {
    const ResultField& field = FieldOf(id);
    assert(!item.contains(field.key));
    members.emplace_back(
        field.key, field.kind == FieldKind::kList ? list(id) : FieldJson(id, ValueOf(id, result)));
  }
}

// What the method leaves out of the inputs, as LeftOutLine says it, as a JSON
// array of the inputs' words.
nlohmann::ordered_json LeftOutJson(const IntersectionInput& intersection, Method method);
// The keys every JSON document opens with: the intersection's name (when it
// has one), number, analysis period and traffic side, and the project (when
// the file gives one: each of its texts, null where left out).
nlohmann::ordered_json IntersectionJson(const IntersectionInput& intersection);
// The library's count for JSON; null when it is unknown.
nlohmann::ordered_json WarningsJson(const ScenarioResult& result);

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results);
// The document WriteJson writes.
nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results);

// `fhwa` and `hcm7` hold the same scenarios in the same order.
void WriteCompareJson(std::ostream& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& fhwa,
                      const std::vector<ScenarioResult>& hcm7);
// The document WriteCompareJson writes.
nlohmann::ordered_json CompareJsonDocument(const IntersectionInput& intersection,
                                           const std::vector<ScenarioResult>& fhwa,
                                           const std::vector<ScenarioResult>& hcm7);

void WriteReserveJson(std::ostream& out, const IntersectionInput& intersection,
                      const GrowthSettings& settings,
                      const std::vector<ScenarioReserveReport>& reports);
// The document WriteReserveJson writes.
nlohmann::ordered_json ReserveJsonDocument(const IntersectionInput& intersection,
                                           const GrowthSettings& settings,
                                           const std::vector<ScenarioReserveReport>& reports);

}  // namespace gyrocap::tool
