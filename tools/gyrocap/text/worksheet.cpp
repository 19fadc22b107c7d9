#include "text/worksheet.h"

#include <span>

#include "messages/texts.h"
#include "methods/method_table.h"
#include "text/field_text.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

// The steps of the movements, and the factors taken between them: the
// demand, the peak hour factor, the flow rates, the heavy vehicles' PCE and
// factor, the flows by vehicle class, the flow in PCE/h.
constexpr FieldId kMovementSteps[] = {
    FieldId::kMovementDemand,        FieldId::kPeakHourFactor,
    FieldId::kMovementFlowRate,      FieldId::kHeavyVehicleEquivalent,
    FieldId::kHeavyVehicleFactor,    FieldId::kMovementCarPce,
    FieldId::kMovementSingleUnitPce, FieldId::kMovementTrailerPce,
    FieldId::kMovementBicyclePce,    FieldId::kMovementPce,
};
// What the entry yields to and how it is laid out.
constexpr FieldId kConflictSteps[] = {
    FieldId::kCirculatingFlow,      FieldId::kExitingFlow,    FieldId::kPedestrians,
    FieldId::kLaneAssignmentMarked, FieldId::kLaneAssignment, FieldId::kLaneAssignmentSource,
};
// An approach's capacity and performance, where the method takes the
// approach as a whole.
constexpr FieldId kApproachSteps[] = {
    FieldId::kCapacityBase, FieldId::kPedestrianFactor, FieldId::kPedestrianStep,
    FieldId::kCapacity,     FieldId::kEntryFlow,        FieldId::kSaturation,
    FieldId::kControlDelay, FieldId::kLevelOfService,   FieldId::kQueue95,
};
// Lane by lane: from the lane's flow to its queue.
constexpr FieldId kLaneSteps[] = {
    FieldId::kLaneFlowPce,
    FieldId::kLaneCapacityPce,
    FieldId::kLanePedestrianFactor,
    FieldId::kLaneCapacityWithPedestrians,
    FieldId::kLaneHeavyVehicleFactor,
    FieldId::kLaneCapacityVeh,
    FieldId::kLaneFlowVeh,
    FieldId::kLaneSaturation,
    FieldId::kLaneControlDelay,
    FieldId::kLaneLevelOfService,
    FieldId::kLaneQueue95,
};
// The approach as the method grades it after its lanes.
constexpr FieldId kLaneTotals[] = {FieldId::kControlDelay, FieldId::kLevelOfService};

std::string StepText(PedestrianStep step) {
  switch (step) {
    case PedestrianStep::kFewPedestrians:
      return Say(Text::kStepFewPedestrians);
    case PedestrianStep::kBusyCircle:
      return Say(Text::kStepBusyCircle);
    case PedestrianStep::kFlatFactor:
      return Say(Text::kStepFlatFactor);
    case PedestrianStep::kPolynomial:
      return Say(Text::kStepPolynomial);
  }
  return "";
}

std::string SourceText(LaneAssignmentSource source) {
  switch (source) {
    case LaneAssignmentSource::kGiven:
      return Say(Text::kSourceGiven);
    case LaneAssignmentSource::kLaneCoding:
      return Say(Text::kSourceLaneCoding);
    case LaneAssignmentSource::kDefault:
      return Say(Text::kSourceDefault);
    case LaneAssignmentSource::kDeFacto:
      return Say(Text::kSourceDeFacto);
  }
  return "";
}

bool Given(FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
    case FieldKind::kCount:
      return value.number.has_value();
    case FieldKind::kText:
    case FieldKind::kName:
      return !value.text.empty();
    case FieldKind::kFlag:
    case FieldKind::kList:
      break;
  }
  return false;
}

// A figure's cell for people; the texts that JSON keeps in English in the
// chosen language.
std::string CellText(FieldId id, const FieldValue& value, const ApproachResult& approach) {
  if (id == FieldId::kPedestrianStep && approach.worksheet.pedestrianStep) {
    return StepText(*approach.worksheet.pedestrianStep);
  }
  if (id == FieldId::kLaneAssignmentSource && approach.worksheet.laneAssignmentSource) {
    return SourceText(*approach.worksheet.laneAssignmentSource);
  }
  return FieldText(id, value);
}

WorksheetRow RowOf(FieldId id) {
  const ResultField& field = FieldOf(id);
  return {id, Say(field.title), field.unit ? Say(*field.unit) : "", {}, std::nullopt, 0};
}

// A row of one cell, the approach's or the scenario's figure; none where the
// method does not take the step.
std::optional<WorksheetRow> SingleRow(FieldId id, const ScenarioResult& result,
                                      const ApproachResult& approach) {
  const FieldValue value =
      FieldOf(id).scope == FieldScope::kScenario ? ValueOf(id, result) : ValueOf(id, approach);
  if (!Given(id, value)) return std::nullopt;
  WorksheetRow row = RowOf(id);
  row.cells.push_back(CellText(id, value, approach));
  return row;
}

// A row of one cell per item (movement or lane); none where no item has a value.
template <typename Item>
std::optional<WorksheetRow> ItemsRow(FieldId id, const std::vector<Item>& items) {
  WorksheetRow row = RowOf(id);
  bool given = false;
  for (const Item& item : items) {
    const FieldValue value = ValueOf(id, item);
    given = given || Given(id, value);
    row.cells.push_back(Given(id, value) ? FieldText(id, value) : std::string(kUndefinedMark));
  }
  if (!given) return std::nullopt;
  return row;
}

// The parts of a conflicting flow, each under the flow it adds up to.
void AddParts(std::vector<WorksheetRow>& rows, FieldId list,
              const std::vector<FlowPartResult>& parts) {
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const FlowPartResult& part = parts[k];
    WorksheetRow row = RowOf(FieldId::kPartPce);
    row.label = "+ " + Say(Text::kWorksheetPart,
                           {ApproachName(part.approach), MovementText(part.movement)});
    row.unit.clear();  // the flow's above it
    row.cells.push_back(FieldText(FieldId::kPartPce, ValueOf(FieldId::kPartPce, part)));
    row.partOf = list;
    row.part = k;
    rows.push_back(row);
  }
}

WorksheetBlock MovementBlock(const ScenarioResult& result, const ApproachResult& approach) {
  WorksheetBlock block;
  const std::vector<MovementResult>& movements = approach.worksheet.movements;
  for (const MovementResult& movement : movements) {
    block.columns.push_back(MovementText(movement.movement));
    block.columnKeys.push_back(MovementName(movement.movement));
  }
  for (const FieldId id : kMovementSteps) {
    const std::optional<WorksheetRow> row = FieldOf(id).scope == FieldScope::kMovement
                                                ? ItemsRow(id, movements)
                                                : SingleRow(id, result, approach);
    if (row) block.rows.push_back(*row);
  }
  return block;
}

WorksheetBlock SingleBlock(const ScenarioResult& result, const ApproachResult& approach,
                           std::span<const FieldId> ids) {
  WorksheetBlock block;
  for (const FieldId id : ids) {
    std::optional<WorksheetRow> row = SingleRow(id, result, approach);
    if (!row) continue;
    block.rows.push_back(*row);
    if (id == FieldId::kCirculatingFlow) {
      AddParts(block.rows, FieldId::kCirculatingFlowParts, approach.worksheet.circulatingFlowParts);
    }
    if (id == FieldId::kExitingFlow) {
      AddParts(block.rows, FieldId::kExitingFlowParts, approach.worksheet.exitingFlowParts);
    }
  }
  return block;
}

WorksheetBlock LaneBlock(const ApproachResult& approach) {
  WorksheetBlock block;
  for (const LaneResult& lane : approach.lanes) {
    block.columns.push_back(LaneText(lane.lane));
    block.columnKeys.push_back(LaneKindName(lane.lane));
  }
  for (const FieldId id : kLaneSteps) {
    if (const std::optional<WorksheetRow> row = ItemsRow(id, approach.lanes)) {
      block.rows.push_back(*row);
    }
  }
  if (approach.queueLength) {
    const FieldId length = LengthFieldsOf(approach.queueLength->unit).laneQueue;
    if (const std::optional<WorksheetRow> row = ItemsRow(length, approach.lanes)) {
      block.rows.push_back(*row);
    }
  }
  return block;
}

}  // namespace

std::string MovementText(Movement movement) {
  switch (movement) {
    case Movement::kUTurn:
      return Say(Text::kHtmlUTurn);
    case Movement::kLeft:
      return Say(Text::kHtmlLeft);
    case Movement::kThrough:
      return Say(Text::kHtmlThrough);
    case Movement::kRight:
      return Say(Text::kHtmlRight);
  }
  return "";
}

std::vector<WorksheetBlock> ApproachWorksheet(const ScenarioResult& result, int a) {
  const ApproachResult& approach = result.approaches[a];
  if (!approach.evaluated()) return {};
  std::vector<WorksheetBlock> blocks;
  blocks.push_back(MovementBlock(result, approach));
  blocks.push_back(SingleBlock(result, approach, kConflictSteps));
  if (ByLanes(result)) {
    blocks.push_back(LaneBlock(approach));
    blocks.push_back(SingleBlock(result, approach, kLaneTotals));
  } else {
    WorksheetBlock whole;
    for (const FieldId id : kApproachSteps) {
      if (std::optional<WorksheetRow> row = SingleRow(id, result, approach)) {
        whole.rows.push_back(*row);
      }
    }
    if (approach.queueLength) {
      const LengthFields lengths = LengthFieldsOf(approach.queueLength->unit);
      for (const FieldId id : {lengths.queue, lengths.storage}) {
        if (std::optional<WorksheetRow> row = SingleRow(id, result, approach)) {
          whole.rows.push_back(*row);
        }
      }
    }
    blocks.push_back(whole);
  }
  std::erase_if(blocks, [](const WorksheetBlock& block) { return block.rows.empty(); });
  return blocks;
}

}  // namespace gyrocap::tool
