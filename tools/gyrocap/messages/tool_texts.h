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
  X(kReasonNotCovered, "tool_reason_not_covered", "not covered by the method") \
  /* units */ \
  X(kUnitPcePerHour, "tool_unit_pce_per_hour", "PCE/h") \
  X(kUnitSecondsPerVehicle, "tool_unit_seconds_per_vehicle", "s/veh") \
  X(kUnitVehicles, "tool_unit_vehicles", "veh") \
  X(kUnitFeet, "tool_unit_feet", "ft") \
  X(kUnitMetres, "tool_unit_metres", "m") \
  /* the results by JSON key, for the page: each a figure of the catalogue of results */ \
  X(kFieldEntryLanes, "tool_field_entry_lanes", "Entry lanes") \
  X(kFieldLaneAssignment, "tool_field_lane_assignment", "Lane assignment") \
  X(kFieldCirculatingFlow, "tool_field_circulating_flow", "Circulating flow") \
  X(kFieldCapacityBase, "tool_field_capacity_base", "Capacity, no peds") \
  X(kFieldCapacity, "tool_field_capacity", "Capacity") \
  X(kFieldEntryFlow, "tool_field_entry_flow", "Entry flow") \
  X(kFieldSaturation, "tool_field_v_c", "v/c") \
  X(kFieldControlDelay, "tool_field_control_delay", "Control delay") \
  X(kFieldLevelOfService, "tool_field_level_of_service", "Level of service") \
  X(kFieldQueue95, "tool_field_queue_95", "95th pct queue") \
  X(kFieldQueueLength, "tool_field_queue_length", "95th pct queue length") \
  X(kFieldStorageLength, "tool_field_storage_length", "Storage length") \
  X(kFieldOverStorage, "tool_field_over_storage", "Queue over storage") \
  X(kFieldOverCapacity, "tool_field_over_capacity", "Over capacity") \
  X(kFieldNoCapacity, "tool_field_no_capacity", "No capacity") \
  X(kFieldCriticalLaneSaturation, "tool_field_v_c_critical_lane", "v/c of the critical lane") \
  X(kFieldCriticalLane, "tool_field_critical_lane", "Critical lane") \
  X(kFieldTraffic, "tool_field_traffic", "Traffic") \
  X(kFieldMissingCirculatingFlow, "tool_field_missing_circulating_flow", "Circulating flow left out") \
  X(kFieldUndefinedReason, "tool_field_undefined_reason", "Not evaluated") \
  X(kFieldLanes, "tool_field_lanes", "Lanes") \
  X(kFieldLane, "tool_field_lane", "Lane") \
  X(kFieldMethod, "tool_field_method", "Method") \
  X(kFieldIntersectionDelay, "tool_field_intersection_delay", "Intersection control delay") \
  X(kFieldNoApproachEvaluated, "tool_field_no_approach_evaluated", "No approach evaluated") \
  X(kFieldNotEvaluated, "tool_field_not_evaluated", "Approaches not evaluated") \
  X(kFieldTrafficLeftOut, "tool_field_traffic_left_out", "Traffic left out") \
  X(kFieldOptimistic, "tool_field_optimistic", "Circulating flow leaves traffic out at") \
  X(kFieldNote, "tool_field_note", "Note") \
  X(kFieldWarnings, "tool_field_warnings", "Warnings of the library") \
  X(kFieldWarningLines, "tool_field_warning_lines", "Warning lines of the library") \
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
  X(kColumnQueueLength, "tool_column_queue_length", "queue len") \
  X(kColumnStorage, "tool_column_storage", "Storage") \
  X(kColumnLength, "tool_column_length", "length") \
  X(kColumnLevelOf, "tool_column_level_of", "level of") \
  X(kColumnService, "tool_column_service", "service") \
  /* the lines under the table */ \
  X(kIntersectionResult, "tool_intersection_result", "intersection: control delay %s s/veh, level of service %s") \
  X(kNoApproachEvaluated, "tool_no_approach_evaluated", " (no approach evaluated)") \
  X(kMethodFhwa, "tool_method_fhwa", "FHWA roundabout method") \
  X(kNoCapacity, "tool_no_capacity", "no capacity (capacity \u2264 0)") \
  X(kOverCapacity, "tool_over_capacity", "over capacity (v/c \u2265 1)") \
  X(kOverStorage, "tool_over_storage", "queue longer than storage") \
  X(kLaneOverStorage, "tool_lane_over_storage", "queue %s longer than storage %s") \
  X(kLaneQueueLength, "tool_lane_queue_length", "queue %s") \
  X(kLaneStorage, "tool_lane_storage", "storage %s") \
  /* the note on approaches left out: "not evaluated: <approaches>; <traffic>, <what follows>" */ \
  X(kNotEvaluatedOne, "tool_not_evaluated_one", "not evaluated: %s; its traffic, %s PCE/h, %s") \
  X(kNotEvaluatedMany, "tool_not_evaluated_many", "not evaluated: %s; their traffic, %s PCE/h, %s") \
  X(kTrafficNotEvaluatedAtAll, "tool_traffic_not_evaluated_at_all", "is not evaluated at all") \
  X(kTrafficPassesNoEntry, "tool_traffic_passes_no_entry", "passes in front of no evaluated entry") \
  X(kTrafficLeftOutOne, "tool_traffic_left_out_one", "is left out of the circulating flow of %s, so its results are optimistic") \
  X(kTrafficLeftOutMany, "tool_traffic_left_out_many", "is left out of the circulating flow of %s, so their results are optimistic") \
  X(kListAnd, "tool_list_and", " and ") \
  X(kListOr, "tool_list_or", " or ") \
  X(kReserveAtGivenTraffic, "tool_reserve_at_given_traffic", " (at g = 1)") \
  X(kOneWarning, "tool_one_warning", "%s warning of the library, shown on standard error") \
  X(kWarnings, "tool_warnings", "%s warnings of the library, shown on standard error") \
  /* the HCM method's table, lane by lane, and both methods compared */ \
  X(kMethodHcm7, "tool_method_hcm7", "HCM 7 roundabout method") \
  X(kLaneColumnLane, "tool_lane_column_lane", "lane") \
  X(kLaneColumnFlow, "tool_lane_column_flow", "lane") \
  X(kLaneColumnFlowSecond, "tool_lane_column_flow_second", "flow") \
  X(kLaneColumnLos, "tool_lane_column_los", "LOS") \
  X(kUnitVehiclesPerHour, "tool_unit_vehicles_per_hour", "veh/h") \
  X(kLaneEntry, "tool_lane_entry", "entry") \
  X(kLaneLeft, "tool_lane_left", "left") \
  X(kLaneRight, "tool_lane_right", "right") \
  X(kLaneBypass, "tool_lane_bypass", "bypass") \
  X(kLaneApproachRow, "tool_lane_approach_row", "approach") \
  X(kLaneDoesNotYield, "tool_lane_does_not_yield", "does not yield") \
  X(kLaneAssignment, "tool_lane_assignment", "lanes %s") \
  X(kPictureFreeBypass, "tool_picture_free_bypass", "free bypass") \
  X(kPictureLanesNote, "tool_picture_lanes_note", "each lane in the colour of its level; bypass lanes beside the entries, dashed where they yield") \
  X(kLeftOut, "tool_left_out", "The %s method leaves out: %s") \
  X(kLeftOutUTurns, "tool_left_out_u_turns", "U-turns") \
  X(kLeftOutPeakHourFactor, "tool_left_out_peak_hour_factor", "peak hour factor") \
  X(kLeftOutCalibration, "tool_left_out_calibration", "capacity calibration") \
  X(kLeftOutBypassLanes, "tool_left_out_bypass_lanes", "bypass lanes") \
  X(kLeftOutCirculatingLanes, "tool_left_out_circulating_lanes", "circulating and exiting lanes") \
  X(kLeftOutLaneAssignments, "tool_left_out_lane_assignments", "lane assignments and lane shares") \
  X(kLeftOutHeavyVehicles, "tool_left_out_heavy_vehicles", "HCM heavy-vehicle shares") \
  X(kLeftOutBicycles, "tool_left_out_bicycles", "bicycles") \
  /* an HCM key the file gives an approach where it cannot take effect */ \
  X(kLeftOutExitingLanes, "tool_left_out_exiting_lanes", "exiting_lanes of %s (no yielding bypass)") \
  X(kLeftOutLeftLaneShareLanes, "tool_left_out_left_lane_share_lanes", "left_lane_share of %s (not a two-lane entry)") \
  X(kLeftOutLeftLaneShareAssignment, "tool_left_out_left_lane_share_assignment", "left_lane_share of %s (lanes %s share no movement)") \
  X(kCompareHeading, "tool_compare_heading", "%s and %s methods: %s") \
  X(kCompareCapacity, "tool_compare_capacity", "capacity PCE/h") \
  X(kCompareSaturation, "tool_compare_saturation", "v/c") \
  X(kCompareCriticalLaneTitle, "tool_compare_critical_lane_title", "%s (%s: critical lane)") \
  X(kCompareLaneColumn, "tool_compare_lane_column", "lane") \
  X(kCompareDelay, "tool_compare_delay", "control delay s/veh") \
  X(kCompareLos, "tool_compare_los", "LOS") \
  X(kCompareQueue, "tool_compare_queue", "95th pct queue veh") \
  X(kCompareIntersection, "tool_compare_intersection", "intersection: control delay %s %s s/veh, %s %s s/veh (%s %s); level of service %s %s, %s %s") \
  /* several files in one run */ \
  X(kSummaryMethodHeading, "tool_summary_method_heading", "Summary of %s files, %s") \
  X(kSummaryOverCapacity, "tool_summary_over_capacity", "over capacity") \
  X(kSummaryNoCapacity, "tool_summary_no_capacity", "no capacity") \
  X(kSummaryWhereLane, "tool_summary_where_lane", "%s, %s lane") \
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
  X(kReserveLaneByLane, "tool_reserve_lane_by_lane", ", lane by lane") \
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
  X(kPictureLegendWorstByLanes, "tool_picture_legend_worst_by_lanes", "%s or v/c > 1") \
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
  /* the pictures' descriptions for screen readers, which give every number, and the island of a \
     roundabout with no approach evaluated, over two lines */ \
  X(kPictureIslandNoApproach, "tool_picture_island_no_approach", "no approach") \
  X(kPictureIslandEvaluated, "tool_picture_island_evaluated", "evaluated") \
  X(kDescRoundabout, "tool_desc_roundabout", "%s. %s roundabout, north up, %s.") \
  X(kDescNoLeg, "tool_desc_no_leg", "No-leg") \
  X(kDescOneLeg, "tool_desc_one_leg", "One-leg") \
  X(kDescTwoLegs, "tool_desc_two_legs", "Two-leg") \
  X(kDescThreeLegs, "tool_desc_three_legs", "Three-leg") \
  X(kDescFourLegs, "tool_desc_four_legs", "Four-leg") \
  X(kDescRightHand, "tool_desc_right_hand", "right-hand traffic circulating counterclockwise") \
  X(kDescLeftHand, "tool_desc_left_hand", "left-hand traffic circulating clockwise") \
  X(kDescEnters, "tool_desc_enters", "%s traffic enters at the %s") \
  X(kDescEntry, "tool_desc_entry", "entry flow %s PCE/h, circulating flow %s PCE/h, v/c %s, control delay %s s/veh, level of service %s") \
  X(kDescCirculatingFlow, "tool_desc_circulating_flow", "circulating flow %s PCE/h") \
  X(kDescLane, "tool_desc_lane", "%s v/c %s, %s s/veh, level of service %s") \
  X(kDescLaneEntry, "tool_desc_lane_entry", "entry lane") \
  X(kDescLaneLeft, "tool_desc_lane_left", "left lane") \
  X(kDescLaneRight, "tool_desc_lane_right", "right lane") \
  X(kDescLaneBypass, "tool_desc_lane_bypass", "bypass lane") \
  X(kDescApproachDelay, "tool_desc_approach_delay", "approach control delay %s s/veh, level of service %s") \
  X(kDescNotEvaluated, "tool_desc_not_evaluated", "not evaluated (%s)") \
  X(kDescIntersection, "tool_desc_intersection", "Intersection: control delay %s s/veh, level of service %s") \
  X(kDescPlot, "tool_desc_plot", "Intersection delay and each approach's degree of saturation v/c against the growth factor g of every movement volume, from 0 to %s.") \
  X(kDescPlotLosLimit, "tool_desc_plot_los_limit", "Level of service %s: %s.") \
  X(kDescPlotAt, "tool_desc_plot_at", "at g = %s") \
  X(kDescPlotNotUpTo, "tool_desc_plot_not_up_to", "not up to g = %s") \
  /* the HTML page */ \
  X(kHtmlLanguage, "tool_html_language", "en") \
  X(kHtmlPageTitle, "tool_html_page_title", "Roundabout evaluation") \
  X(kHtmlReserveTitle, "tool_html_reserve_title", "Roundabout capacity reserve") \
  X(kHtmlProjectTitle, "tool_html_project_title", "Project") \
  X(kHtmlProjectNumber, "tool_html_project_number", "Project number") \
  X(kHtmlProjectAgency, "tool_html_project_agency", "Agency") \
  X(kHtmlProjectAnalyst, "tool_html_project_analyst", "Analyst") \
  X(kHtmlProjectAlternative, "tool_html_project_alternative", "Alternative") \
  X(kHtmlProjectDate, "tool_html_project_date", "Study date") \
  X(kHtmlProjectNotes, "tool_html_project_notes", "Notes") \
  X(kHtmlInputFile, "tool_html_input_file", "Input file") \
  X(kHtmlDate, "tool_html_date", "Date") \
  X(kHtmlMethod, "tool_html_method", "Method") \
  X(kHtmlMethodName, "tool_html_method_name", "FHWA roundabout method: linear entry capacity, stepped pedestrian impedance, level of service by control delay") \
  X(kHtmlAnalysisPeriod, "tool_html_analysis_period", "Analysis period") \
  X(kHtmlHours, "tool_html_hours", "%s h") \
  X(kHtmlTrafficSide, "tool_html_traffic_side", "Traffic side") \
  X(kHtmlRightHand, "tool_html_right_hand", "right-hand traffic (counterclockwise circulation)") \
  X(kHtmlLeftHand, "tool_html_left_hand", "left-hand traffic (clockwise circulation)") \
  X(kHtmlContents, "tool_html_contents", "Contents") \
  X(kHtmlInputs, "tool_html_inputs", "Inputs") \
  X(kHtmlLanesAndTraffic, "tool_html_lanes_and_traffic", "Lanes, vehicle mix, pedestrians and bicycles") \
  X(kHtmlLanesCaption, "tool_html_lanes_caption", "Lanes by lane type, the entry lanes they give, and each approach's traffic shared by all scenarios") \
  X(kHtmlApproach, "tool_html_approach", "Approach") \
  X(kHtmlLanesByType, "tool_html_lanes_by_type", "Lanes by lane type") \
  X(kHtmlEntryLanes, "tool_html_entry_lanes", "Entry lanes") \
  X(kHtmlVehicleMix, "tool_html_vehicle_mix", "Vehicle mix") \
  X(kHtmlSingleUnit, "tool_html_single_unit", "single-unit") \
  X(kHtmlTrailerTruck, "tool_html_trailer_truck", "trailer truck") \
  X(kHtmlMixOff, "tool_html_mix_off", "off") \
  X(kHtmlPedestrians, "tool_html_pedestrians", "Pedestrians /h") \
  X(kHtmlBicycles, "tool_html_bicycles", "Bicycles /h (L / T / R)") \
  X(kHtmlVolumes, "tool_html_volumes", "Movement volumes") \
  X(kHtmlVolumesCaption, "tool_html_volumes_caption", "Movement volumes of every scenario, vehicles per hour (L left, T through, R right)") \
  X(kHtmlScenario, "tool_html_scenario", "Scenario") \
  X(kHtmlLeftLetter, "tool_html_left_letter", "L") \
  X(kHtmlThroughLetter, "tool_html_through_letter", "T") \
  X(kHtmlRightLetter, "tool_html_right_letter", "R") \
  X(kHtmlLeft, "tool_html_left", "left") \
  X(kHtmlThrough, "tool_html_through", "through") \
  X(kHtmlRight, "tool_html_right", "right") \
  X(kHtmlScenarioHeading, "tool_html_scenario_heading", "Scenario \u201c%s\u201d") \
  X(kHtmlScenariosHeading, "tool_html_scenarios_heading", "All scenarios") \
  X(kHtmlScenariosCaption, "tool_html_scenarios_caption", "Every approach in every scenario: v/c, control delay, level of service and remarks") \
  X(kHtmlCriticalLane, "tool_html_critical_lane", "of the critical lane") \
  X(kHtmlResultsCaption, "tool_html_results_caption", "Results of scenario \u201c%s\u201d by approach") \
  X(kHtmlCirculatingFlow, "tool_html_circulating_flow", "Circulating flow") \
  X(kHtmlCapacityNoPeds, "tool_html_capacity_no_peds", "Capacity without pedestrians") \
  X(kHtmlCapacityWithPeds, "tool_html_capacity_with_peds", "Capacity with pedestrians") \
  X(kHtmlEntryFlow, "tool_html_entry_flow", "Entry flow") \
  X(kHtmlSaturation, "tool_html_saturation", "Degree of saturation v/c") \
  X(kHtmlControlDelay, "tool_html_control_delay", "Control delay") \
  X(kHtmlLevelOfService, "tool_html_level_of_service", "LOS") \
  X(kHtmlQueue, "tool_html_queue", "95th-percentile queue") \
  X(kHtmlQueueLength, "tool_html_queue_length", "95th-percentile queue length") \
  X(kHtmlStorageLength, "tool_html_storage_length", "Storage length") \
  X(kHtmlRemarks, "tool_html_remarks", "Remarks") \
  X(kHtmlOverCapacity, "tool_html_over_capacity", "over capacity (v/c \u2265 1)") \
  X(kHtmlOverStorage, "tool_html_over_storage", "queue longer than storage") \
  X(kHtmlOverStorageNote, "tool_html_over_storage_note", "Queue longer than its storage: %s. The 95th-percentile queue backs up beyond the storage the file gives.") \
  X(kHtmlQueueSpacingNote, "tool_html_queue_spacing_note", "Queue lengths are the 95th-percentile queues at %s per queued vehicle.") \
  X(kHtmlNoCapacity, "tool_html_no_capacity", "no capacity (capacity \u2264 0)") \
  X(kHtmlNotEvaluated, "tool_html_not_evaluated", "not evaluated: %s") \
  X(kHtmlTrafficLeftOut, "tool_html_traffic_left_out", "its %s PCE/h are left out of the other entries\u2019 circulating flows") \
  X(kHtmlIntersectionRow, "tool_html_intersection_row", "Intersection") \
  X(kHtmlIntersectionResult, "tool_html_intersection_result", "Control delay %s s/veh, level of service %s.") \
  X(kHtmlNoApproachEvaluated, "tool_html_no_approach_evaluated", "No approach evaluated: there is no control delay; the library\u2019s letter %s grades nothing.") \
  X(kHtmlApproachLosNote, "tool_html_approach_los_note", "The method grades only the intersection\u2019s delay; each approach\u2019s level of service here is its own delay on the same bounds.") \
  X(kHtmlOptimisticNote, "tool_html_optimistic_note", "Not evaluated: %s. Their traffic is left out of the circulating flows of the other entries, whose results are therefore optimistic.") \
  X(kHtmlOverCapacityNote, "tool_html_over_capacity_note", "Over capacity: %s. Their delay and queue are those of an entry that cannot serve its traffic; the level of service by delay alone does not say so.") \
  X(kHtmlDiagram, "tool_html_diagram", "The roundabout in scenario \u201c%s\u201d, north up: each entry coloured by its level of service") \
  X(kHtmlWarnings, "tool_html_warnings", "Warnings") \
  X(kHtmlNoWarnings, "tool_html_no_warnings", "The library wrote no warning for this scenario.") \
  X(kHtmlWarningsUnknown, "tool_html_warnings_unknown", "The library's warnings for this scenario are unknown: its run log could not be written or read back.") \
  X(kHtmlWarningsNotShown, "tool_html_warnings_not_shown", "The library counted %s warnings; its log kept no text of them.") \
  X(kHtmlReserve, "tool_html_reserve", "Capacity reserve") \
  X(kHtmlReserveIntroVehicles, "tool_html_reserve_intro_vehicles", "Every movement volume times one growth factor g, from 0 to %s; bicycles and pedestrians as given. %s: not reached up to g = %s.") \
  X(kHtmlReserveIntroAll, "tool_html_reserve_intro_all", "Every movement volume times one growth factor g, from 0 to %s, bicycles and pedestrians too. %s: not reached up to g = %s.") \
  X(kHtmlReserveCaption, "tool_html_reserve_caption", "Growth factor g at which each limit is first reached, scenario \u201c%s\u201d") \
  X(kHtmlVcNow, "tool_html_vc_now", "v/c at g = 1") \
  X(kHtmlGrowthAt, "tool_html_growth_at", "g at %s") \
  X(kHtmlLimit, "tool_html_limit", "Limit") \
  X(kHtmlLosWorseThan, "tool_html_los_worse_than", "%s (delay above %s s/veh)") \
  X(kHtmlPlot, "tool_html_plot", "Delay and v/c against the growth factor g, scenario \u201c%s\u201d") \
  X(kHtmlLaneReserveCaption, "tool_html_lane_reserve_caption", "Growth factor g at which each lane first reaches each limit, scenario \u201c%s\u201d") \
  X(kHtmlLaneReserveNote, "tool_html_lane_reserve_note", "An approach reaches each limit with the first of its lanes.") \
  X(kHtmlAboutHeading, "tool_html_about_heading", "About these results") \
  X(kHtmlLeavesOut, "tool_html_leaves_out", "What the method leaves out") \
  X(kHtmlLeftOutBypass, "tool_html_left_out_bypass", "bypass lanes, U-turns, the number of circulating lanes and exit lanes;") \
  X(kHtmlLeftOutPeakHour, "tool_html_left_out_peak_hour", "a peak hour factor: the volumes are taken as the flow rates of the analysis period;") \
  X(kHtmlLeftOutHeavy, "tool_html_left_out_heavy", "heavy vehicles other than by fixed passenger-car equivalents (1.5 for single-unit trucks and buses, 2.0 for trucks with trailers), and bicycles other than as half a car;") \
  X(kHtmlLeftOutLanes, "tool_html_left_out_lanes", "entries of more than two lanes, and approaches without an entry lane: they are not evaluated, and their traffic is absent from the circle;") \
  X(kHtmlLeftOutApproachLos, "tool_html_left_out_approach_los", "a level of service per approach or per lane, and the rule that an entry over capacity is at level F: the level of service is graded by control delay alone.") \
  X(kHtmlHowComputed, "tool_html_how_computed", "How the results were computed") \
  X(kHtmlHowComputedText, "tool_html_how_computed_text", "Each scenario was evaluated by one call of the Gyrocap library, version %s, with the records a host application passes. The library computes in IEEE double precision, in the order and grouping of the method\u2019s formulas; its Windows and Linux builds give the same bits for the same records. Flows and capacities are in passenger-car equivalents per hour (PCE/h), delays in seconds per vehicle, queues in vehicles; the numbers are rounded only for this page.") \
  X(kHtmlUndefinedLegend, "tool_html_undefined_legend", "%s: not computed") \
  X(kHtmlPageNumber, "tool_html_page_number", "Page ") \
  X(kHtmlPageOf, "tool_html_page_of", " of ") \
  X(kHtmlErrorCannotWrite, "tool_html_error_cannot_write", "--html: cannot write %s: %s") \
  /* the HTML page of the HCM method, and of both methods compared */ \
  X(kHtmlHcm7MethodName, "tool_html_hcm7_method_name", "%s (HCM 7th edition, Chapter 22): exponential entry capacity lane by lane, continuous pedestrian impedance, level of service by control delay and v/c") \
  X(kHtmlCompareTitle, "tool_html_compare_title", "Roundabout methods compared") \
  X(kHtmlHcmInputs, "tool_html_hcm_inputs", "Inputs of the HCM method") \
  X(kHtmlHcmInputsCaption, "tool_html_hcm_inputs_caption", "What the HCM method reads beyond the lanes and volumes, its defaults filled in") \
  X(kHtmlHcmSettings, "tool_html_hcm_settings", "Peak hour factor %s; %s.") \
  X(kHtmlNoCalibration, "tool_html_no_calibration", "the manual\u2019s capacity models") \
  X(kHtmlCalibration, "tool_html_calibration", "every entry lane calibrated to A = %s PCE/h, B = %s per PCE/h") \
  X(kHtmlCirculatingLanes, "tool_html_circulating_lanes", "Circulating lanes") \
  X(kHtmlExitingLanes, "tool_html_exiting_lanes", "Exiting lanes") \
  X(kHtmlLaneAssignment, "tool_html_lane_assignment", "Lane assignment") \
  X(kHtmlLeftLaneShare, "tool_html_left_lane_share", "Left lane\u2019s share") \
  X(kHtmlDefaultValue, "tool_html_default_value", "%s (default)") \
  X(kHtmlBypassLane, "tool_html_bypass_lane", "Bypass lane") \
  X(kHtmlBypassNone, "tool_html_bypass_none", "none") \
  X(kHtmlBypassYielding, "tool_html_bypass_yielding", "yielding") \
  X(kHtmlBypassNonYielding, "tool_html_bypass_non_yielding", "not yielding") \
  X(kHtmlHeavyVehicleShare, "tool_html_heavy_vehicle_share", "Heavy-vehicle share") \
  X(kHtmlUTurnLetter, "tool_html_u_turn_letter", "U") \
  X(kHtmlUTurn, "tool_html_u_turn", "U-turn") \
  X(kHtmlVolumesCaptionUTurns, "tool_html_volumes_caption_u_turns", "Movement volumes of every scenario, vehicles per hour (U U-turn, L left, T through, R right)") \
  X(kHtmlLane, "tool_html_lane", "Lane") \
  X(kHtmlLaneEntry, "tool_html_lane_entry", "entry lane") \
  X(kHtmlLaneLeft, "tool_html_lane_left", "left lane") \
  X(kHtmlLaneRight, "tool_html_lane_right", "right lane") \
  X(kHtmlLaneBypass, "tool_html_lane_bypass", "bypass lane") \
  X(kHtmlLaneApproach, "tool_html_lane_approach", "approach") \
  X(kHtmlFlowRate, "tool_html_flow_rate", "Flow rate") \
  X(kHtmlLaneResultsCaption, "tool_html_lane_results_caption", "Results of scenario \u201c%s\u201d lane by lane") \
  X(kHtmlDoesNotYield, "tool_html_does_not_yield", "does not yield: no conflict, no delay") \
  X(kHtmlYieldsToExit, "tool_html_yields_to_exit", "yields to the exiting flow, not to the circulating one") \
  X(kHtmlLaneAssignmentInEffect, "tool_html_lane_assignment_in_effect", "lane assignment %s") \
  X(kHtmlLibraryWarnings, "tool_html_library_warnings", "Warnings of the library (FHWA method)") \
  X(kHtmlHcmLosNote, "tool_html_hcm_los_note", "The method grades each lane by its control delay, and at F whenever its v/c exceeds 1; each approach and the intersection by their flow-weighted control delay alone.") \
  X(kHtmlHcmOverCapacityNote, "tool_html_hcm_over_capacity_note", "Over capacity: %s. A lane above v/c 1 is at level F; its delay and queue are those of a lane that cannot serve its traffic.") \
  X(kHtmlHcmLeftOutBicycles, "tool_html_hcm_left_out_bicycles", "bicycles: the method evaluates motor vehicles, and bicycles given in the file are left out;") \
  X(kHtmlHcmLeftOutHeavy, "tool_html_hcm_left_out_heavy", "heavy vehicles other than by one share per approach, each as two passenger cars;") \
  X(kHtmlHcmLeftOutPedestrians, "tool_html_hcm_left_out_pedestrians", "pedestrians other than at the entry: a bypass lane is not impeded by them;") \
  X(kHtmlHcmLeftOutGeometry, "tool_html_hcm_left_out_geometry", "the geometry beyond the numbers of lanes (inscribed diameter, entry width and angle), unless a calibration stands for it;") \
  X(kHtmlHcmLeftOutDemand, "tool_html_hcm_left_out_demand", "the entries\u2019 effect on one another: every flow is the demand, so traffic held back at an entry over capacity still counts in the circulating flows downstream.") \
  X(kHtmlFileLeftOut, "tool_html_file_left_out", "Of this file\u2019s inputs the method leaves out: %s.") \
  X(kHtmlMethodLeavesOut, "tool_html_method_leaves_out", "What the %s method leaves out") \
  X(kHtmlHcmHowComputedText, "tool_html_hcm_how_computed_text", "Each scenario was evaluated by the HCM method\u2019s own library in the Gyrocap tool, version %s, not by the Gyrocap library that hosts load. It computes in IEEE double precision, in the order of the manual\u2019s equations. Flows and capacities are in passenger-car equivalents per hour (PCE/h) unless marked veh/h, delays in seconds per vehicle, queues in vehicles; the numbers are rounded only for this page.") \
  X(kHtmlCompareHowComputedText, "tool_html_compare_how_computed_text", "Each scenario was evaluated twice: by the FHWA method in one call of the Gyrocap library, version %s, with the records a host application passes, and by the HCM method in the Gyrocap tool\u2019s own library, which hosts do not load. Both compute in IEEE double precision. Flows and capacities are in passenger-car equivalents per hour (PCE/h), delays in seconds per vehicle, queues in vehicles; the numbers are rounded only for this page.") \
  X(kHtmlCompareCaption, "tool_html_compare_caption", "Both methods in scenario \u201c%s\u201d by approach") \
  X(kHtmlCapacity, "tool_html_capacity", "Capacity") \
  X(kHtmlDifference, "tool_html_difference", "HCM\u00a0\u2212 FHWA") \
  X(kHtmlUnitPercent, "tool_html_unit_percent", "%%") \
  X(kHtmlMethodResult, "tool_html_method_result", "%s: control delay %s s/veh, level of service %s.") \
  X(kHtmlCompareNote, "tool_html_compare_note", "An HCM approach\u2019s capacity is the sum of its entry lanes\u2019 capacities after the pedestrian impedance, a bypass apart; its v/c and queue are the highest of its lanes\u2019, its delay the flow-weighted average of its lanes\u2019. The capacities\u2019 difference is in per cent of the %s capacity.") \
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
  X(kInputNameTooLong, "tool_input_name_too_long", "a name of %s characters; expected at most %s characters") \
  X(kInputNotesTooLong, "tool_input_notes_too_long", "notes of %s characters; expected at most %s characters") \
  X(kInputNameHidden, "tool_input_name_hidden", "%s (character %s) cannot be shown as it is; expected a name without control characters, bidirectional controls, U+FFFE or U+FFFF") \
  X(kInputOtherSchema, "tool_input_other_schema", "another file format's schema; expected \"%s\" or a path or address ending in \"/%s\"") \
  X(kInputTooDeep, "tool_input_too_deep", "objects and arrays nested more than %s deep; expected an intersection file") \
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
  X(kInputUsOrMetric, "tool_input_us_or_metric", "\"us\" or \"metric\"") \
  X(kInputUnknownUnits, "tool_input_unknown_units", "unknown units \"%s\"; expected \"us\" (feet) or \"metric\" (metres)") \
  X(kInputStorageLength, "tool_input_storage_length", "a storage length in the file's units (feet or metres), 0 or more") \
  X(kInputQueueSpacing, "tool_input_queue_spacing", "a length per queued vehicle in the file's units (feet or metres), above 0") \
  X(kInputLanes, "tool_input_lanes", "a whole number of lanes from 0 to 255") \
  X(kInputShare, "tool_input_share", "a fraction of the volume from 0 to 1") \
  X(kInputPedestrians, "tool_input_pedestrians", "pedestrians per hour, 0 or more") \
  X(kInputBicycles, "tool_input_bicycles", "bicycles per hour, 0 or more") \
  X(kInputVehicles, "tool_input_vehicles", "vehicles per hour, 0 or more") \
  X(kInputIntersectionNumber, "tool_input_intersection_number", "a whole number from 0 to 65535") \
  X(kInputPeriod, "tool_input_period", "an analysis period in hours, above 0") \
  X(kInputScenarioArray, "tool_input_scenario_array", "an array of scenarios") \
  X(kWarningScenario, "tool_warning_scenario", "scenario \"%s\"") \
  X(kWarningCauseAnalysisPeriod, "tool_warning_cause_analysis_period", "analysis period") \
  X(kWarningCauseLaneCoding, "tool_warning_cause_lane_coding", "lane coding") \
  X(kWarningCauseEntryLanes, "tool_warning_cause_entry_lanes", "entry lanes") \
  X(kInputAssignmentOneLane, "tool_input_assignment_one_lane", "lane assignment \"%s\" contradicts %s (%s: %s); expected a lane assignment only for a two-lane entry") \
  X(kInputOneEntryLane, "tool_input_one_entry_lane", "1 entry lane") \
  X(kInputEntryLanes, "tool_input_entry_lanes", "%s entry lanes") \
  X(kInputAssignmentContradicts, "tool_input_assignment_contradicts", "lane assignment \"%s\" contradicts %s (%s: \"%s\"); expected \"%s\" or no lane_assignment") \
  X(kInputCirculatingLanes, "tool_input_circulating_lanes", "1 or 2 lanes") \
  X(kInputUnknownAssignment, "tool_input_unknown_assignment", "unknown lane assignment \"%s\"; expected %s") \
  X(kInputAssignments, "tool_input_assignments", "\"L,TR\", \"LT,R\", \"LT,TR\", \"L,LTR\" or \"LTR,R\"") \
  X(kInputLeftLaneShare, "tool_input_left_lane_share", "the left lane's fraction of the entry flow, 0 to 1") \
  X(kInputUnknownBypass, "tool_input_unknown_bypass", "unknown bypass \"%s\"; expected %s") \
  X(kInputBypasses, "tool_input_bypasses", "\"none\", \"yielding\" or \"nonyielding\"") \
  X(kInputCalibrationForms, "tool_input_calibration_forms", "expected either \"intercept\" and \"slope\" or \"critical_headway_s\" and \"follow_up_headway_s\"") \
  X(kInputCalibrationBoth, "tool_input_calibration_both", "both forms of calibration given; %s") \
  X(kInputCalibrationNone, "tool_input_calibration_none", "no calibration; %s") \
  X(kInputCalibrationMissing, "tool_input_calibration_missing", "missing \"%s\"; %s") \
  X(kInputIntercept, "tool_input_intercept", "a capacity in PCE/h, above 0") \
  X(kInputSlope, "tool_input_slope", "a slope per PCE/h, 0 or more") \
  X(kInputHeadway, "tool_input_headway", "a headway in seconds, above 0") \
  X(kInputPeakHourFactor, "tool_input_peak_hour_factor", "a peak hour factor above 0, at most 1") \
  X(kErrorReportMethod, "tool_error_report_method", "--report: the report writer reports the %s evaluation only; expected --method %s") \
  X(kErrorCannotLoad, "tool_error_cannot_load", "cannot load %s: %s") \
  X(kErrorMethods, "tool_error_methods", "--methods %s: expected two different methods of %s, separated by a comma") \
  X(kErrorSourceDateEpoch, "tool_error_source_date_epoch", "gyrocap: SOURCE_DATE_EPOCH=%s ignored; expected whole seconds since 1970 within the years up to 9999") \
  X(kErrorNoOwnFolder, "tool_error_no_own_folder", "cannot find the folder of this program, where %s is; expected the system to name it (on Linux through /proc/self/exe)") \
  X(kErrorCannotWritePicture, "tool_error_cannot_write_picture", "--svg: cannot write %s: %s") \
  X(kErrorCannotWriteCsv, "tool_error_cannot_write_csv", "--csv: cannot write %s: %s") \
  X(kErrorCannotWriteReport, "tool_error_cannot_write_report", "--report: cannot write %s: %s") \
  X(kErrorCannotWriteStandardOutput, "tool_error_cannot_write_standard_output", "cannot write standard output") \
  X(kErrorOutputIsInput, "tool_error_output_is_input", "%s %s is the same file as the input %s; expected an output file that is none of the run's inputs") \
  X(kErrorOutputsClash, "tool_error_outputs_clash", "%s and %s are the same file; expected a file of its own for each output") \
  X(kErrorStandardOutputTwice, "tool_error_standard_output_twice", "%s and %s would both go to standard output; expected one output there and the others in files") \
  X(kErrorStandardOutputNumbered, "tool_error_standard_output_numbered", "%s -: this run writes %s files; expected a file name, which is numbered for each") \
  X(kErrorFileListMissing, "tool_error_file_list_missing", "--files-from: %s: no such file; expected a list of input files, one path a line") \
  X(kErrorFileListUnreadable, "tool_error_file_list_unreadable", "--files-from: %s cannot be read; expected a list of input files, one path a line") \
  X(kErrorFileListEmpty, "tool_error_file_list_empty", "--files-from: %s lists no file; expected one path a line") \
  X(kErrorStandardInputTwice, "tool_error_standard_input_twice", "--files-from -: standard input holds the list of files, so it cannot also be the input file -; expected the list or the intersection on standard input, not both") \
  X(kErrorCannotStartWorker, "tool_error_cannot_start_worker", "--jobs: cannot start a worker process: %s") \
  X(kErrorWorkerEnded, "tool_error_worker_ended", "--jobs: a worker process ended before it had evaluated all of its files") \
  X(kErrorCannotAppendLog, "tool_error_cannot_append_log", "--log: cannot append to %s; the library's warnings from here on are missing from it") \
  X(kErrorLogNotRegular, "tool_error_log_not_regular", "--log: %s is not a regular file; expected a file the tool can read the library's warnings back from") \
  X(kErrorWarningsUnknown, "tool_error_warnings_unknown", "the library's warnings are unknown: its run log %s could not be written or read back") \
  X(kWarningsUnknown, "tool_warnings_unknown", "warnings of the library unknown: its run log could not be written or read back") \
  X(kErrorNoReport, "tool_error_no_report", "the report writer wrote no report %s") \
  X(kErrorLogPathTooLong, "tool_error_log_path_too_long", "--log: the path is %s bytes long; expected at most 255") \
  X(kErrorLogNotWritable, "tool_error_log_not_writable", "--log: %s cannot be opened for appending; expected a writable file") \
  /* the worksheet: every step of a method */ \
  X(kFieldHeavyVehicleFactor, "tool_field_heavy_vehicle_factor", "Heavy-vehicle factor f_HV") \
  X(kFieldHeavyVehicleEquivalent, "tool_field_heavy_vehicle_equivalent", "PCE per heavy vehicle E_T") \
  X(kFieldMovements, "tool_field_movements", "Movements") \
  X(kFieldCirculatingFlowParts, "tool_field_circulating_flow_parts", "Parts of the circulating flow") \
  X(kFieldExitingFlow, "tool_field_exiting_flow", "Exiting flow") \
  X(kFieldExitingFlowParts, "tool_field_exiting_flow_parts", "Parts of the exiting flow") \
  X(kFieldLaneAssignmentMarked, "tool_field_lane_assignment_marked", "Lane assignment as marked") \
  X(kFieldLaneAssignmentSource, "tool_field_lane_assignment_source", "Lane assignment from") \
  X(kFieldPedestrians, "tool_field_pedestrians", "Pedestrians") \
  X(kFieldPedestrianFactor, "tool_field_pedestrian_factor", "Pedestrian factor f_ped") \
  X(kFieldPedestrianStep, "tool_field_pedestrian_step", "Pedestrian impedance by") \
  X(kFieldMovement, "tool_field_movement", "Movement") \
  X(kFieldDemand, "tool_field_demand", "Demand") \
  X(kFieldFlowRate, "tool_field_flow_rate", "Flow rate") \
  X(kFieldCarPce, "tool_field_car_pce", "Passenger cars") \
  X(kFieldSingleUnitPce, "tool_field_single_unit_pce", "Single-unit trucks and buses") \
  X(kFieldTrailerPce, "tool_field_trailer_pce", "Trucks with trailers") \
  X(kFieldBicyclePce, "tool_field_bicycle_pce", "Bicycles") \
  X(kFieldMovementPce, "tool_field_movement_pce", "Movement flow") \
  X(kFieldFromApproach, "tool_field_from_approach", "Of approach") \
  X(kFieldCapacityWithPedestrians, "tool_field_capacity_with_pedestrians", "Capacity with pedestrians") \
  X(kFieldPeakHourFactor, "tool_field_peak_hour_factor", "Peak hour factor PHF") \
  X(kUnitPedestriansPerHour, "tool_unit_pedestrians_per_hour", "p/h") \
  X(kStepFewPedestrians, "tool_step_few_pedestrians", "no impedance: P \u2264 75 p/h") \
  X(kStepBusyCircle, "tool_step_busy_circle", "no impedance: circulating flow \u2265 900 PCE/h") \
  X(kStepFlatFactor, "tool_step_flat_factor", "flat factor 0.99: P \u2264 125 p/h") \
  X(kStepPolynomial, "tool_step_polynomial", "polynomial in the circulating flow and P") \
  X(kSourceGiven, "tool_source_given", "given in the file") \
  X(kSourceLaneCoding, "tool_source_lane_coding", "the lane coding") \
  X(kSourceDefault, "tool_source_default", "the method\u2019s default") \
  X(kSourceDeFacto, "tool_source_de_facto", "de facto, as drivers use the lanes") \
  X(kWorksheetHeading, "tool_worksheet_heading", "Worksheet, scenario \u201c%s\u201d") \
  X(kWorksheetApproach, "tool_worksheet_approach", "Worksheet, %s") \
  X(kWorksheetStep, "tool_worksheet_step", "Step") \
  X(kWorksheetValue, "tool_worksheet_value", "Value") \
  X(kWorksheetLanes, "tool_worksheet_lanes", "Lanes of %s") \
  X(kWorksheetPart, "tool_worksheet_part", "%s %s") \
  X(kWorksheetSum, "tool_worksheet_sum", "sum") \
  X(kWorksheetNote, "tool_worksheet_note", "Each step in the method\u2019s order, from the demand to the level of service; figures rounded as shown, carried at full precision.") \
  X(kHtmlCapacityVeh, "tool_html_capacity_veh", "Capacity") \
  X(kErrorNoSuchFile, "tool_error_no_such_file", "%s: no such file; expected a readable JSON file") \
  X(kErrorIsFolder, "tool_error_is_folder", "%s: is a folder; expected a readable JSON file") \
  X(kErrorCannotRead, "tool_error_cannot_read", "%s: cannot be read; expected a readable JSON file") \
  X(kErrorFileTooLarge, "tool_error_file_too_large", "%s: larger than %s; expected an intersection file of at most %s")
// clang-format on
