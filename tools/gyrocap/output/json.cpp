/*
 * Writes the evaluation of one intersection as a single walk into a sink, which either prints it
 * or builds a document from it. WriteJsonResults leads the walk: the intersection's members, the
 * inputs left out, then each scenario with its approaches and, inside them, lanes and worksheet.
 * Tables of field ids fix the keys and their order; WriteFieldsJson goes through a table and hands
 * the ids of lists to a callback. A key goes out before its value, so whatever follows it has to
 * write exactly one value, null included.
 */
#include "output/json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "messages/texts.h"
#include "methods/left_out.h"
#include "methods/method_table.h"
#include "text/text.h"

namespace gyrocap::tool {
namespace {

// The keys of an approach and of a lane in JSON, by the shape of the
// results: an approach's figures, or its lanes where the method goes lane by
// lane; both close with the marks.
constexpr FieldId kApproachJson[] = {
    FieldId::kEntryLanes,
    FieldId::kCirculatingFlow,
    FieldId::kCapacityBase,
    FieldId::kCapacity,
    FieldId::kEntryFlow,
    FieldId::kSaturation,
    FieldId::kControlDelay,
    FieldId::kQueue95,
    FieldId::kLevelOfService,
    FieldId::kOverCapacity,
    FieldId::kNoCapacity,
    FieldId::kTraffic,
    FieldId::kMissingCirculatingFlow,
    FieldId::kUndefinedReason,
};
// The approach's own capacities, entry flow, v/c and queue are not here: kLanes stands in for
// them, and each lane object carries its own from kLaneJson.
constexpr FieldId kLaneApproachJson[] = {
    FieldId::kEntryLanes,      FieldId::kLaneAssignment,
    FieldId::kCirculatingFlow, FieldId::kLanes,
    FieldId::kControlDelay,    FieldId::kLevelOfService,
    FieldId::kOverCapacity,    FieldId::kNoCapacity,
    FieldId::kTraffic,         FieldId::kMissingCirculatingFlow,
    FieldId::kUndefinedReason,
};
constexpr FieldId kLaneJson[] = {
    FieldId::kLaneKind,         FieldId::kLaneFlowPce,        FieldId::kLaneFlowVeh,
    FieldId::kLaneCapacityPce,  FieldId::kLaneCapacityVeh,    FieldId::kLaneSaturation,
    FieldId::kLaneControlDelay, FieldId::kLaneLevelOfService, FieldId::kLaneQueue95,
};

// The worksheet's keys, after every other: an approach's steps from the
// demand to the capacity, by the shape of the results, and a lane's factors.
constexpr FieldId kWorksheetJson[] = {
    FieldId::kPedestrians,      FieldId::kMovements,      FieldId::kCirculatingFlowParts,
    FieldId::kPedestrianFactor, FieldId::kPedestrianStep,
};
constexpr FieldId kLaneWorksheetJson[] = {
    FieldId::kHeavyVehicleFactor, FieldId::kHeavyVehicleEquivalent, FieldId::kPedestrians,
    FieldId::kMovements,          FieldId::kCirculatingFlowParts,   FieldId::kExitingFlow,
    FieldId::kExitingFlowParts,   FieldId::kLaneAssignmentMarked,   FieldId::kLaneAssignmentSource,
};
// A lane's f_HV is its approach's, which the approach gives.
constexpr FieldId kLaneFactorsJson[] = {
    FieldId::kLanePedestrianFactor,
    FieldId::kLaneCapacityWithPedestrians,
};
constexpr FieldId kMovementJson[] = {
    FieldId::kMovementName,       FieldId::kMovementDemand,        FieldId::kMovementFlowRate,
    FieldId::kMovementCarPce,     FieldId::kMovementSingleUnitPce, FieldId::kMovementTrailerPce,
    FieldId::kMovementBicyclePce, FieldId::kMovementPce,
};
constexpr FieldId kPartJson[] = {FieldId::kPartApproach, FieldId::kPartMovement, FieldId::kPartPce};

// For the figures that hold no list.
const auto kNoLists = [](FieldId) {};

// No parts still give an array, so a reader finds [] and not null under the key.
void PartsJson(JsonSink& out, const std::vector<FlowPartResult>& parts) {
  out.BeginArray();
  for (const FlowPartResult& part : parts) {
    out.BeginObject();
    WriteFieldsJson(out, kPartJson, part, kNoLists);
    out.EndObject();
  }
  out.EndArray();
}

// A movement's steps that its method takes: the others are left out.
void MovementJson(JsonSink& out, const MovementResult& movement) {
  out.BeginObject();
  for (const FieldId id : kMovementJson) {
    const FieldValue value = ValueOf(id, movement);
    // The test comes before the key is written, since a key once out needs a value.
    // WriteFieldsJson would write null for an undefined number; here the key goes too. Figures of
    // other kinds stay even when they are empty.
    if (FieldOf(id).kind == FieldKind::kNumber && !value.number) continue;
    out.Key(FieldOf(id).key);
    WriteFieldJson(out, id, value);
  }
  out.EndObject();
}

void WorksheetJson(JsonSink& out, const ApproachResult& approach, bool byLanes) {
  const Worksheet& worksheet = approach.worksheet;
  // One callback serves both tables below. It writes the lists straight from the worksheet, while
  // the other figures are read from the approach through ValueOf.
  const auto lists = [&out, &worksheet](FieldId id) {
    switch (id) {
      case FieldId::kMovements:
        out.BeginArray();
        for (const MovementResult& movement : worksheet.movements) MovementJson(out, movement);
        out.EndArray();
        return;
      case FieldId::kCirculatingFlowParts:
        PartsJson(out, worksheet.circulatingFlowParts);
        return;
      case FieldId::kExitingFlowParts:
        PartsJson(out, worksheet.exitingFlowParts);
        return;
      default:
        // The key is already written when a list without a case arrives here, so an empty array
        // completes the pair. A new list in the worksheet tables needs its own case above to show
        // its content.
        out.BeginArray();
        out.EndArray();
        return;
    }
  };
  if (byLanes) {
    WriteFieldsJson(out, kLaneWorksheetJson, approach, lists);
  } else {
    WriteFieldsJson(out, kWorksheetJson, approach, lists);
  }
}

// Where the file asks for queue lengths, each approach and lane closes with
// its queue as a length, its storage and whether the queue is longer; the
// keys name the unit ("queue_95_m").
void QueueLengthJson(JsonSink& out, const ApproachResult& approach, bool byLanes) {
  // Without a queue length the keys are absent, not null.
  if (!approach.queueLength) return;
  const LengthFields fields = LengthFieldsOf(approach.queueLength->unit);
  if (byLanes) {
    // Lane by lane the approach gives no queue of its own: LaneJson writes each lane's, and only
    // the storage and the flag remain here.
    const FieldId ids[] = {fields.storage, FieldId::kOverStorage};
    WriteFieldsJson(out, ids, approach, kNoLists);
  } else {
    const FieldId ids[] = {fields.queue, fields.storage, FieldId::kOverStorage};
    WriteFieldsJson(out, ids, approach, kNoLists);
  }
}

void LaneJson(JsonSink& out, const LaneResult& lane) {
  out.BeginObject();
  WriteFieldsJson(out, kLaneJson, lane, kNoLists);
  if (lane.queueLength) {
    const FieldId ids[] = {LengthFieldsOf(lane.queueLength->unit).laneQueue,
                           FieldId::kLaneOverStorage};
    WriteFieldsJson(out, ids, lane, kNoLists);
  }
  // The factors are worksheet figures, so they close the lane after the optional queue length, as
  // WorksheetJson closes the approach after QueueLengthJson.
  WriteFieldsJson(out, kLaneFactorsJson, lane, kNoLists);
  out.EndObject();
}

void ApproachJson(JsonSink& out, bool byLanes, const ApproachResult& approach) {
  out.BeginObject();
  // The callback ignores the id it is given: any list in the two approach tables would be written
  // as the lanes, so kLanes has to be the only one there.
  const auto lanes = [&out, &approach](FieldId) {
    out.BeginArray();
    for (const LaneResult& lane : approach.lanes) LaneJson(out, lane);
    out.EndArray();
  };
  if (byLanes) {
    WriteFieldsJson(out, kLaneApproachJson, approach, lanes);
  } else {
    WriteFieldsJson(out, kApproachJson, approach, lanes);
  }
  QueueLengthJson(out, approach, byLanes);
  WorksheetJson(out, approach, byLanes);
  out.EndObject();
}

// A scenario's keys in JSON: its method before its approaches, the
// intersection's figures after them.
constexpr FieldId kScenarioLeadJson[] = {FieldId::kMethod};
constexpr FieldId kScenarioJson[] = {
    FieldId::kIntersectionDelay,
    FieldId::kIntersectionLevelOfService,
    FieldId::kNoApproachEvaluated,
    FieldId::kNotEvaluated,
    FieldId::kTrafficLeftOut,
    FieldId::kOptimistic,
    FieldId::kNote,
    FieldId::kWarnings,
    FieldId::kWarningLines,
};

void ApproachNamesJson(JsonSink& out, const std::vector<int>& approaches) {
  out.BeginArray();
  // The numbers are indices into kApproachNames, from 0 to kApproachCount - 1.
  for (const int a : approaches) out.Text(kApproachNames[a]);
  out.EndArray();
}

void WarningLinesJson(JsonSink& out, const ScenarioResult& result) {
  // Null says that the warnings are unknown; an empty array says that they are known and there are
  // none.
  if (!result.warningsKnown) {
    out.Null();
    return;
  }
  out.BeginArray();
  for (const LibraryWarning& warning : result.warningLines) {
    out.BeginObject();
    out.Key("text");
    out.Text(LibraryText(warning.text));
    out.Key("approach");
    // A negative index marks a warning tied to no approach. It has to be caught before the lookup,
    // which would otherwise read in front of the array.
    if (warning.approach >= 0) {
      out.Text(kApproachNames[warning.approach]);
    } else {
      out.Null();
    }
    out.Key("cause");
    WriteJsonText(out, WarningCauseName(warning.cause));
    out.EndObject();
  }
  out.EndArray();
}

// The scenario's figures that the JSON writer builds itself.
void ScenarioListJson(JsonSink& out, FieldId id, const ScenarioResult& result) {
  // A case here need not write an array: kNote gives a text, and kWarnings a number or null. What
  // counts is that each writes one value for the key WriteFieldsJson has just written.
  switch (id) {
    case FieldId::kNotEvaluated:
      ApproachNamesJson(out, result.ExcludedApproaches());
      return;
    case FieldId::kOptimistic:
      ApproachNamesJson(out, result.OptimisticApproaches());
      return;
    case FieldId::kNote:
      // The language is fixed, so the note reads the same for programs whatever language the other
      // output is in.
      out.Text(NotEvaluatedText(result, Language::kEnglish));
      return;
    case FieldId::kWarnings:
      WriteWarningsJson(out, result);
      return;
    case FieldId::kWarningLines:
      WarningLinesJson(out, result);
      return;
    default:
      out.Null();
      return;
  }
}

}  // namespace

// JSON has no literal for infinity or NaN, so these are sorted out before Number sees the value.
// No value gives null, positive infinity the text "inf", 0.85 stays 0.85. Negative zero compares
// equal to 0.0 and is therefore replaced by it.
void WriteJsonNumber(JsonSink& out, const std::optional<double>& value) {
  if (!value) {
    out.Null();
  } else if (const char* word = NonFiniteWord(*value)) {
    out.Text(word);
  } else {
    // −0 is 0 to every reader; JSON would spell it "-0.0".
    out.Number(*value == 0.0 ? 0.0 : *value);
  }
}

void WriteJsonText(JsonSink& out, const std::string& text) {
  if (text.empty()) {
    out.Null();
  } else {
    out.Text(text);
  }
}

void WriteFieldJson(JsonSink& out, FieldId id, const FieldValue& value) {
  switch (FieldOf(id).kind) {
    case FieldKind::kNumber:
      WriteJsonNumber(out, value.number);
      return;
    case FieldKind::kCount:
      if (value.number) {
        // A count is held as a double; the cast makes it a JSON integer, 2 and not 2.0.
        out.Integer(static_cast<int>(*value.number));
      } else {
        out.Null();
      }
      return;
    case FieldKind::kFlag:
      // A flag that is not known becomes null, so that false keeps its meaning of a definite no.
      if (value.known) {
        out.Bool(value.flag);
      } else {
        out.Null();
      }
      return;
    case FieldKind::kText:
      WriteJsonText(out, value.text);
      return;
    case FieldKind::kName:
      // Unlike kText, an empty name stays an empty text and does not turn into null.
      out.Text(value.text);
      return;
    case FieldKind::kList:
      // WriteFieldsJson passes lists to its callback, so one gets here only by a direct call and
      // is written as null.
      break;
  }
  out.Null();
}

void WriteWarningsJson(JsonSink& out, const ScenarioResult& result) {
  if (result.warningsKnown) {
    out.Integer(result.warnings);
  } else {
    out.Null();
  }
}

void WriteLeftOutJson(JsonSink& out, const IntersectionInput& intersection, Method method) {
  out.BeginArray();
  for (const std::string& input : LeftOutInputs(intersection, method)) out.Text(input);
  out.EndArray();
}

// Adds members to an object the caller has already opened and will close. An empty name loses its
// key, while an empty project text keeps its key with null.
void WriteIntersectionJson(JsonSink& out, const IntersectionInput& intersection) {
  if (!intersection.name.empty()) {
    out.Key("name");
    out.Text(intersection.name);
  }
  out.Key("intersection_number");
  out.Integer(intersection.number);
  out.Key("period_hours");
  out.Number(intersection.periodHours);
  out.Key("traffic_side");
  out.Text(intersection.leftHandTraffic ? "left" : "right");
  // Unit and spacing are needed only to read queues as lengths, so both keys appear together or
  // not at all.
  if (intersection.QueueLengthsShown()) {
    out.Key("units");
    out.Text(LengthUnitName(intersection.lengthUnit()));
    out.Key("queue_spacing");
    out.Number(intersection.spacing());
  }
  if (const std::optional<ProjectInput>& project = intersection.project) {
    out.Key("project");
    out.BeginObject();
    // The pairs point at the project's own texts and copy none; the order of this table is the
    // order of the keys.
    const std::pair<const char*, const std::string*> texts[] = {
        {"title", &project->title},
        {"number", &project->number},
        {"agency", &project->agency},
        {"analyst", &project->analyst},
        {"alternative", &project->alternative},
        {"date", &project->date},
        {"notes", &project->notes},
    };
    for (const auto& [key, text] : texts) {
      out.Key(key);
      WriteJsonText(out, *text);
    }
    out.EndObject();
  }
}

void WriteJson(std::ostream& out, const IntersectionInput& intersection,
               const std::vector<ScenarioResult>& results) {
  PrintJson(out, [&](JsonSink& sink) { WriteJsonResults(sink, intersection, results); });
}

nlohmann::ordered_json JsonDocument(const IntersectionInput& intersection,
                                    const std::vector<ScenarioResult>& results) {
  return JsonDocumentOf([&](JsonSink& sink) { WriteJsonResults(sink, intersection, results); });
}

void WriteJsonResults(JsonSink& out, const IntersectionInput& intersection,
                      const std::vector<ScenarioResult>& results) {
  out.BeginObject();
  WriteIntersectionJson(out, intersection);
  // "left_out" stands once for the whole document, so the first scenario's method speaks for all
  // of them and the scenarios should share one method. Without scenarios the default method is
  // taken, which keeps the key in place.
  const Method method = results.empty() ? DefaultMethod().id : results[0].method;
  out.Key("left_out");
  WriteLeftOutJson(out, intersection, method);
  out.Key("scenarios");
  out.BeginArray();
  for (const ScenarioResult& result : results) {
    out.BeginObject();
    out.Key("name");
    out.Text(result.name);
    // Both calls for the scenario's tables below, and the one for the peak hour factor, share this
    // callback; it holds references and must not outlive this turn of the loop.
    const auto lists = [&out, &result](FieldId id) { ScenarioListJson(out, id, result); };
    WriteFieldsJson(out, kScenarioLeadJson, result, lists);
    out.Key("approaches");
    out.BeginObject();
    // Each approach gets its key, evaluated or not, so readers can rely on a fixed set.
    for (int a = 0; a < kApproachCount; ++a) {
      out.Key(kApproachNames[a]);
      ApproachJson(out, ByLanes(result), result.approaches[a]);
    }
    out.EndObject();
    WriteFieldsJson(out, kScenarioJson, result, lists);
    // This key comes last and only when the scenario has a factor; it is not written as null.
    if (result.peakHourFactor) {
      const FieldId ids[] = {FieldId::kPeakHourFactor};
      WriteFieldsJson(out, ids, result, lists);
    }
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

}  // namespace gyrocap::tool
