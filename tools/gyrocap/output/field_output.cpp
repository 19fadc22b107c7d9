/*
 * Turns one catalogue figure into a table cell, a CSV field or a JSON value. The figure's kind,
 * looked up by its id, decides which member of the value is read, so id and value have to belong
 * to the same figure. A list has no single value here and falls out of each switch to an empty
 * text or null; AddFieldsJson asks its caller for lists before it gets this far.
 */
#include "output/field_output.h"

#include "output/batch_output.h"
#include "output/text.h"

namespace gyrocap::tool {

std::string FieldCell(FieldId id, const FieldValue& value) {
  const ResultField& field = FieldOf(id);
  switch (field.kind) {
    case FieldKind::kNumber:
    case FieldKind::kCount:
      return ResultText(value.number, field.decimals);
    case FieldKind::kText:
    case FieldKind::kName:
      return value.text.empty() ? std::string(kUndefinedMark) : value.text;
    case FieldKind::kFlag:
    case FieldKind::kList:
      break;
  }
  return "";
}

std::string FieldCsv(FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
      return CsvNumber(value.number);
    case FieldKind::kCount:
      // The cast drops the fraction before the text is made: 2.0 becomes "2", where std::to_string
      // of the double would give "2.000000".
      return value.number ? std::to_string(static_cast<int>(*value.number)) : "";
    case FieldKind::kFlag:
      return value.flag ? "true" : "false";
    case FieldKind::kText:
    case FieldKind::kName:
      return value.text;
    case FieldKind::kList:
      break;
  }
  return "";
}

nlohmann::ordered_json FieldJson(FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
      return JsonNumber(value.number);
    case FieldKind::kCount:
      return value.number ? nlohmann::ordered_json(static_cast<int>(*value.number))
                          : nlohmann::ordered_json(nullptr);
    case FieldKind::kFlag:
      return value.flag;
    case FieldKind::kText:
      return JsonText(value.text);
    case FieldKind::kName:
      return value.text;
    case FieldKind::kList:
      break;
  }
  return nullptr;
}

}  // namespace gyrocap::tool
