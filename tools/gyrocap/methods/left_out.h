// The inputs of a file that a method does not represent, so that the output
// can say once per run what the results leave out.
#pragma once

#include <string>
#include <vector>

#include "input/input.h"
#include "results/results.h"

namespace gyrocap::tool {

// What `method` leaves out of this intersection, in words ("U-turns",
// "bicycles"), in a fixed order; empty when it represents everything given.
std::vector<std::string> LeftOutInputs(const IntersectionInput& intersection, Method method);

}  // namespace gyrocap::tool
