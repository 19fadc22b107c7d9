// Every text the tool writes for people: X(identifier, key, English text).
// To add one, add a line here (its key begins with "tool_"), use it with
// Say(Text::kIdentifier, {...}), and give it a line in every shipped message
// file (plugins/wordbank/WORDBANK.de.txt); a test holds the files to this
// list. "%s" stands for an argument, filled in order; a translation carries
// the same "%s" in the same order.
#pragma once

// clang-format off
#define GYROCAP_TOOL_TEXTS(X) \
  /* headings of the table, the reserve and the pictures */ \
  X(kIntersection, "tool_intersection", "Intersection #%s") \
  X(kIntersectionNamed, "tool_intersection_named", "Intersection #%s %s") \
  X(kScenarioHeading, "tool_scenario_heading", "%s, scenario \"%s\": analysis period %s h, %s") \
  X(kRightHandTraffic, "tool_right_hand_traffic", "right-hand traffic") \
  X(kLeftHandTraffic, "tool_left_hand_traffic", "left-hand traffic") \
  /* approaches, named by their direction of travel */ \
  X(kNorthbound, "tool_northbound", "northbound") \
  X(kEastbound, "tool_eastbound", "eastbound") \
  X(kSouthbound, "tool_southbound", "southbound") \
  X(kWestbound, "tool_westbound", "westbound") \
  /* why an approach was not evaluated */ \
  X(kReasonMoreThanTwoLanes, "tool_reason_more_than_2_lanes", "more than 2 lanes") \
  X(kReasonNoEntryLanes, "tool_reason_no_entry_lanes", "no entry lanes") \
  X(kReasonNoTraffic, "tool_reason_no_traffic", "no traffic") \
  /* units */ \
  X(kUnitPcePerHour, "tool_unit_pce_per_hour", "PCE/h") \
  X(kUnitSecondsPerVehicle, "tool_unit_seconds_per_vehicle", "s/veh") \
  X(kUnitVehicles, "tool_unit_vehicles", "veh") \
  /* the table's columns, three header lines each */ \
  X(kColumnApproach, "tool_column_approach", "approach") \
  X(kColumnEntry, "tool_column_entry", "entry") \
  X(kColumnLanes, "tool_column_lanes", "lanes") \
  X(kColumnCirculating, "tool_column_circulating", "circulating") \
  X(kColumnFlow, "tool_column_flow", "flow") \
  X(kColumnEntryFlow, "tool_column_entry_flow", "entry") \
  X(kColumnEntryFlowSecond, "tool_column_entry_flow_second", "flow") \
  X(kColumnCapacity, "tool_column_capacity", "capacity") \
  X(kColumnNoPeds, "tool_column_no_peds", "no peds") \
  X(kColumnWithPeds, "tool_column_with_peds", "with peds") \
  X(kColumnDegreeOf, "tool_column_degree_of", "degree of") \
  X(kColumnSaturation, "tool_column_saturation", "sat. v/c") \
  X(kColumnControl, "tool_column_control", "control") \
  X(kColumnDelay, "tool_column_delay", "delay") \
  X(kColumn95thPercentile, "tool_column_95th_percentile", "95th pct") \
  X(kColumnQueue, "tool_column_queue", "queue") \
  X(kColumnLevelOf, "tool_column_level_of", "level of") \
  X(kColumnService, "tool_column_service", "service") \
  /* the lines under the table */ \
  X(kIntersectionResult, "tool_intersection_result", "intersection: control delay %s s/veh, level of service %s") \
  X(kNoApproachEvaluated, "tool_no_approach_evaluated", " (no approach evaluated)") \
  X(kOneWarning, "tool_one_warning", "%s warning of the library, shown on standard error") \
  X(kWarnings, "tool_warnings", "%s warnings of the library, shown on standard error") \
  /* several files in one run */ \
  X(kSummaryHeading, "tool_summary_heading", "Summary of %s files") \
  X(kSummaryIntersection, "tool_summary_intersection", "intersection") \
  X(kSummaryScenario, "tool_summary_scenario", "scenario") \
  X(kSummaryDelay, "tool_summary_delay", "delay s/veh") \
  X(kSummaryLevelOfService, "tool_summary_level_of_service", "LOS") \
  X(kSummaryWorstSaturation, "tool_summary_worst_saturation", "worst v/c") \
  X(kSummaryWhere, "tool_summary_where", "at") \
  X(kSummaryNotEvaluated, "tool_summary_not_evaluated", "not evaluated") \
  X(kSummaryNone, "tool_summary_none", "none") \
  X(kSummaryFailedFile, "tool_summary_failed_file", "%s: not evaluated, see the error above") \
  X(kSummaryFailedCount, "tool_summary_failed_count", "%s of %s files could not be evaluated") \
  /* the capacity reserve's table */ \
  X(kReserveHeading, "tool_reserve_heading", "%s, scenario \"%s\": capacity reserve, %s") \
  X(kReserveScopeVehicles, "tool_reserve_scope_vehicles", "every movement volume times g, from 0 to %s; bicycles and pedestrians as given (%s: not reached)") \
  X(kReserveScopeAll, "tool_reserve_scope_all", "every movement volume times g, from 0 to %s, bicycles and pedestrians too (%s: not reached)") \
  X(kReserveColumnGrowthAt, "tool_reserve_column_growth_at", "growth g at") \
  X(kReserveColumnAtGivenTraffic, "tool_reserve_column_at_given_traffic", "at g = 1") \
  X(kSaturationLimit, "tool_saturation_limit", "v/c %s") \
  X(kWorseThan, "tool_worse_than", "worse than %s") \
  X(kReserveIntersection, "tool_reserve_intersection", "intersection: control delay %s s/veh, level of service %s at g = 1") \
  X(kReserveLosLimit, "tool_reserve_los_limit", "level of service %s (delay above %s s/veh) from g = %s") \
  X(kReserveNote, "tool_reserve_note", "note: %s") \
  X(kReserveOneWarning, "tool_reserve_one_warning", "%s warning of the library at g = 1, shown on standard error") \
  X(kReserveWarnings, "tool_reserve_warnings", "%s warnings of the library at g = 1, shown on standard error") \
  /* the capacity reserve's notes, also in the reserve picture */ \
  X(kNoteSaturationFalls, "tool_note_saturation_falls", "%s v/c falls between g = %s and g = %s as the traffic grows") \
  X(kNoteLimitNotHeld, "tool_note_limit_not_held", "%s, first reached at g = %s, is not reached any more at g = %s") \
  X(kNoteApproachLimit, "tool_note_approach_limit", "%s %s") \
  X(kNoteDelayFalls, "tool_note_delay_falls", "the intersection's delay falls between g = %s and g = %s as the traffic grows") \
  X(kLevelOfServiceLimit, "tool_level_of_service_limit", "level of service %s") \
  /* the roundabout picture */ \
  X(kPictureHeading, "tool_picture_heading", "%s, scenario \u201c%s\u201d") \
  X(kPictureTitle, "tool_picture_title", "Roundabout evaluation: %s") \
  X(kPictureRightHand, "tool_picture_right_hand", "right-hand traffic, circulating counterclockwise") \
  X(kPictureLeftHand, "tool_picture_left_hand", "left-hand traffic, circulating clockwise") \
  X(kPictureSubtitle, "tool_picture_subtitle", "%s; approaches named by direction of travel; flows in PCE/h") \
  X(kPictureLos, "tool_picture_los", "LOS %s") \
  X(kPictureIsland, "tool_picture_island", "intersection") \
  X(kPictureOneEntryLane, "tool_picture_one_entry_lane", "%s entry lane") \
  X(kPictureEntryLanes, "tool_picture_entry_lanes", "%s entry lanes") \
  X(kPictureEntryFlow, "tool_picture_entry_flow", "entry flow") \
  X(kPictureCirculatingFlow, "tool_picture_circulating_flow", "circulating flow") \
  X(kPictureDelay, "tool_picture_delay", "delay") \
  X(kPictureDelayValue, "tool_picture_delay_value", "%s s/veh, LOS %s") \
  X(kPictureNotEvaluated, "tool_picture_not_evaluated", "not evaluated:") \
  X(kPictureSouthLeg, "tool_picture_south_leg", "south leg") \
  X(kPictureWestLeg, "tool_picture_west_leg", "west leg") \
  X(kPictureNorthLeg, "tool_picture_north_leg", "north leg") \
  X(kPictureEastLeg, "tool_picture_east_leg", "east leg") \
  X(kPictureNorth, "tool_picture_north", "N") \
  X(kPictureLegend, "tool_picture_legend", "level of service of the control delay, per entry and on the island:") \
  X(kPictureLegendNotEvaluated, "tool_picture_legend_not_evaluated", "not evaluated") \
  /* the reserve picture */ \
  X(kPlotTitle, "tool_plot_title", "Capacity reserve: %s") \
  X(kPlotScopeVehicles, "tool_plot_scope_vehicles", "Capacity reserve: vehicles only; bicycles and pedestrians as given; %s; limits found to within %s %% of g") \
  X(kPlotScopeAll, "tool_plot_scope_all", "Capacity reserve: vehicles, bicycles and pedestrians; %s; limits found to within %s %% of g") \
  X(kPlotDelayAxis, "tool_plot_delay_axis", "intersection delay (s/veh)") \
  X(kPlotSaturationAxis, "tool_plot_saturation_axis", "degree of saturation v/c") \
  X(kPlotGrowthAxis, "tool_plot_growth_axis", "growth factor g of every movement volume (1 = the scenario as given)") \
  X(kPlotOverCapacity, "tool_plot_over_capacity", "over capacity") \
  X(kPlotLimitFrom, "tool_plot_limit_from", "%s from g = %s") \
  X(kPlotLegendSaturation, "tool_plot_legend_saturation", "v/c of the approach") \
  X(kPlotNotEvaluated, "tool_plot_not_evaluated", "not evaluated: %s") \
  X(kPlotLimitReached, "tool_plot_limit_reached", "limit reached") \
  X(kPlotAsGiven, "tool_plot_as_given", "g = 1, as given") \
  X(kPlotNote, "tool_plot_note", "Note: %s") \
  /* the tool's own errors */ \
  /* what is wrong in an intersection file: "<file>: <JSON path>: <text>" */ \
  X(kInputTopLevel, "tool_input_top_level", "(top level)") \
  X(kInputExpectedFound, "tool_input_expected_found", "expected %s, found %s") \
  X(kInputNegative, "tool_input_negative", "%s is negative; expected %s") \
  X(kInputOutOfRange, "tool_input_out_of_range", "%s is out of range; expected %s") \
  X(kInputNotWhole, "tool_input_not_whole", "%s is not a whole number; expected %s") \
  X(kInputUnknownKey, "tool_input_unknown_key", "unknown key; expected one of %s") \
  X(kInputUnknownLaneType, "tool_input_unknown_lane_type", "unknown lane type; expected one of %s") \
  X(kInputUnknownApproach, "tool_input_unknown_approach", "unknown approach; expected one of %s") \
  X(kInputUnknownSide, "tool_input_unknown_side", "unknown traffic side \"%s\"; expected \"right\" or \"left\"") \
  X(kInputSharesAddUp, "tool_input_shares_add_up", "single_unit_share and trailer_truck_share add up to %s; expected at most 1") \
  X(kInputScenarioCount, "tool_input_scenario_count", "%s scenarios; expected 1 to %s") \
  X(kInputMissingScenarios, "tool_input_missing_scenarios", "missing \"scenarios\"; expected an array of 1 to 256 scenarios") \
  X(kInputKeyTwice, "tool_input_key_twice", "key given twice, at %s and at %s; expected each key once") \
  X(kInputTooLarge, "tool_input_too_large", "%s is too large; expected a number within the range of a double") \
  X(kInputMalformed, "tool_input_malformed", "%s: malformed JSON: %s") \
  X(kInputPosition, "tool_input_position", "line %s, column %s") \
  X(kInputNull, "tool_input_null", "null") \
  X(kInputObject, "tool_input_object", "an object") \
  X(kInputArray, "tool_input_array", "an array") \
  X(kInputString, "tool_input_string", "a string") \
  X(kInputBoolean, "tool_input_boolean", "a boolean") \
  X(kInputNumber, "tool_input_number", "a number") \
  X(kInputUnsupported, "tool_input_unsupported", "an unsupported value") \
  X(kInputText, "tool_input_text", "a text") \
  X(kInputTrueOrFalse, "tool_input_true_or_false", "true or false") \
  X(kInputRightOrLeft, "tool_input_right_or_left", "\"right\" or \"left\"") \
  X(kInputLanes, "tool_input_lanes", "a whole number of lanes from 0 to 255") \
  X(kInputShare, "tool_input_share", "a fraction of the volume from 0 to 1") \
  X(kInputPedestrians, "tool_input_pedestrians", "pedestrians per hour, 0 or more") \
  X(kInputBicycles, "tool_input_bicycles", "bicycles per hour, 0 or more") \
  X(kInputVehicles, "tool_input_vehicles", "vehicles per hour, 0 or more") \
  X(kInputIntersectionNumber, "tool_input_intersection_number", "a whole number from 0 to 65535") \
  X(kInputPeriod, "tool_input_period", "an analysis period in hours, above 0") \
  X(kInputScenarioArray, "tool_input_scenario_array", "an array of scenarios") \
  X(kErrorCannotLoad, "tool_error_cannot_load", "cannot load %s: %s") \
  X(kErrorCannotWritePicture, "tool_error_cannot_write_picture", "--svg: cannot write %s") \
  X(kErrorCannotWriteCsv, "tool_error_cannot_write_csv", "--csv: cannot write %s") \
  X(kErrorNoReport, "tool_error_no_report", "the report writer wrote no report %s") \
  X(kErrorLogPathTooLong, "tool_error_log_path_too_long", "--log: the path is %s bytes long; expected at most 255") \
  X(kErrorLogNotWritable, "tool_error_log_not_writable", "--log: %s cannot be opened for appending; expected a writable file") \
  X(kErrorNoSuchFile, "tool_error_no_such_file", "%s: no such file; expected a readable JSON file") \
  X(kErrorIsFolder, "tool_error_is_folder", "%s: is a folder; expected a readable JSON file") \
  X(kErrorCannotRead, "tool_error_cannot_read", "%s: cannot be read; expected a readable JSON file")
// clang-format on
