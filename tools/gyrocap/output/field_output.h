// A figure of the catalogue of result fields as each format writes it.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "results/result_fields.h"

namespace gyrocap::tool {

// In a table's cell: a number with the figure's decimals, a text, the
// undefined mark for none.
std::string FieldCell(FieldId id, const FieldValue& value);

// In CSV: a number as JSON writes it (empty when undefined), a whole number,
// a text.
std::string FieldCsv(FieldId id, const FieldValue& value);

// In JSON: a number or null (infinities and NaN as texts), a whole number,
// true or false, a text (null when empty, or as it is).
nlohmann::ordered_json FieldJson(FieldId id, const FieldValue& value);

// Adds the figures `ids` of `result` under their keys, in that order. A list
// (FieldKind::kList) is not read from the catalogue: `list` gives its value.
template <typename Result, typename List>
void AddFieldsJson(nlohmann::ordered_json& item, std::span<const FieldId> ids, const Result& result,
                   const List& list) {
  for (const FieldId id : ids) {
    const ResultField& field = FieldOf(id);
    item[field.key] =
        field.kind == FieldKind::kList ? list(id) : FieldJson(id, ValueOf(id, result));
  }
}

}  // namespace gyrocap::tool
