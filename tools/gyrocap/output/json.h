// The evaluation, the comparison and the capacity reserve as JSON for other
// programs, and the keys their documents share.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "input/input.h"
#include "output/json_writer.h"
#include "reserve/reserve.h"
#include "reserve/reserve_report.h"
#include "results/result_fields.h"
#include "results/results.h"

namespace gyrocap::tool {

// In JSON: a number or null, infinities and NaN as the texts "inf", "-inf"
// and "nan", −0 as 0 (JsonNumber).
void WriteJsonNumber(JsonSink& out, const std::optional<double>& value);
// A text, or null when it is empty.
void WriteJsonText(JsonSink& out, const std::string& text);
// A figure: a number or null (WriteJsonNumber), a whole number, true or
// false, a text (null when empty, or as it is).
void WriteFieldJson(JsonSink& out, FieldId id, const FieldValue& value);

// Writes the figures `ids` of `result`, each under its key, in that order,
// as members of the object that `out` has open. A list (FieldKind::kList) is
// not read from the catalogue: `list(id)` writes its value.
template <typename Result, typename List>
void WriteFieldsJson(JsonSink& out, std::span<const FieldId> ids, const Result& result,
                     const List& list) {
  for (const FieldId id : ids) {
    const ResultField& field = FieldOf(id);
    out.Key(field.key);
    if (field.kind == FieldKind::kList) {
      list(id);
    } else {
      WriteFieldJson(out, id, ValueOf(id, result));
    }
  }
}

// What the method leaves out of the inputs, as LeftOutLine says it, as a JSON
// array of the inputs' words.
void WriteLeftOutJson(JsonSink& out, const IntersectionInput& intersection, Method method);
// The members every JSON document opens with: the intersection's name (when
// it has one), number, analysis period and traffic side, and the project
// (when the file gives one: each of its texts, null where left out).
void WriteIntersectionJson(JsonSink& out, const IntersectionInput& intersection);
// The library's count for JSON; null when it is unknown.
void WriteWarningsJson(JsonSink& out, const ScenarioResult& result);

// The documents: each is one walk into a sink, which JsonDocument and the
// like build as a document and Write…Json prints with its newline.
void WriteJsonResults(JsonSink& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& results);
void WriteCompareJsonResults(JsonSink& out, const IntersectionInput& intersection,
                             const std::vector<ScenarioResult>& fhwa,
                             const std::vector<ScenarioResult>& hcm7);
void WriteReserveJsonResults(JsonSink& out, const IntersectionInput& intersection,
                             const GrowthSettings& settings,
                             const std::vector<ScenarioReserveReport>& reports);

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
