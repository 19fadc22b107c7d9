// The inputs of a file that a method does not represent, so that the output
// can say once per run what the results leave out.
#pragma once

#include <string>
#include <vector>

#include "input/input.h"
#include "messages/texts.h"
#include "results/results.h"

namespace gyrocap::tool {

// What `method` leaves out of this intersection, in words ("U-turns",
// "bicycles"), in a fixed order; empty when it represents everything given.
// In English as JSON writes them, or in the chosen language for people.
std::vector<std::string> LeftOutInputs(const IntersectionInput& intersection, Method method,
                                       Language language = Language::kEnglish);

}  // namespace gyrocap::tool
