// A figure of the catalogue of result fields for people, as every table,
// page and picture shows it: a number with the figure's decimals, a text,
// the undefined mark for none.
#pragma once

#include <string>

#include "results/result_fields.h"

namespace gyrocap::tool {

std::string FieldText(FieldId id, const FieldValue& value);

}  // namespace gyrocap::tool
