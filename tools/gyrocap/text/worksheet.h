// An approach's worksheet for people: every step of its method from the
// demand to the level of service, in the method's order, as blocks of rows
// that the table and the page lay out alike. Each row is a figure of the
// catalogue; a step the method does not take has no row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/result_fields.h"

namespace gyrocap::tool {

struct WorksheetRow {
  FieldId id;                      // the figure, whose JSON key the row is
  std::string label;               // its name for people; a part's movement and approach
  std::string unit;                // empty for a factor or a text
  std::vector<std::string> cells;  // one per column; a single one for the approach's
  // A part of a conflicting flow (the list kCirculatingFlowParts or
  // kExitingFlowParts) in the rows above, by its index in that list.
  std::optional<FieldId> partOf;
  std::size_t part = 0;
};

// Rows over the same columns: the approach's movements, or its lanes; a
// block of the approach's own figures has no columns.
struct WorksheetBlock {
  std::vector<std::string> columns;     // for people
  std::vector<std::string> columnKeys;  // as JSON names them ("u_turn", "left", ...)
  std::vector<WorksheetRow> rows;
};

// The approach's blocks: its movements with the factors between their
// steps, its conflicting flows with their parts, the pedestrians and the
// capacity, and where the method goes lane by lane the lanes; empty for an
// approach not evaluated.
std::vector<WorksheetBlock> ApproachWorksheet(const ScenarioResult& result, int approach);

// A movement's name for people: "U-turn", "left", "through", "right".
std::string MovementText(Movement movement);

}  // namespace gyrocap::tool
