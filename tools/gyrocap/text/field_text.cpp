/*
 * Chooses how to write a value by the kind the catalogue gives its id, so id and value must belong
 * together.
 */
#include "text/field_text.h"

#include "text/text.h"

namespace gyrocap::tool {

std::string FieldText(FieldId id, const FieldValue& value) {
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
      // Flags and lists give empty text, not the undefined mark.
      break;
  }
  return "";
}

}  // namespace gyrocap::tool
