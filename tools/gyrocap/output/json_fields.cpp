/*
 * Turns one field's value into JSON, with the field's kind deciding which member of the value is
 * read.
 */
#include "output/json_fields.h"

#include "output/text.h"

namespace gyrocap::tool {

nlohmann::ordered_json FieldJson(FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
      return JsonNumber(value.number);
    case FieldKind::kCount:
      // The cast to int makes a count print as 3, not 3.0.
      return value.number ? nlohmann::ordered_json(static_cast<int>(*value.number))
                          : nlohmann::ordered_json(nullptr);
    case FieldKind::kFlag:
      return value.flag;
    case FieldKind::kText:
      return JsonText(value.text);
    case FieldKind::kName:
      return value.text;
    case FieldKind::kList:
      // A list has no single value, so it leaves the switch and becomes null.
      break;
  }
  return nullptr;
}

}  // namespace gyrocap::tool
