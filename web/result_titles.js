// The titles the page shows for the results the tool writes, by JSON key:
// [title, unit], and the decimals it rounds them to, as the tool's table
// does. A key not listed in the titles is shown under its own name, so every
// key of `gyrocap --json` (either method) and `gyrocap compare --json` has
// one (a test checks the shipped examples); a number without decimals here
// is shown as JavaScript writes it. These two names are all the page reads
// of this file. The page reads it as a script; node reads the titles as a
// module.
'use strict';

var GyrocapResultTitles = {
  // An approach, by either method
  entry_lanes: ['Entry lanes', ''],
  lane_assignment: ['Lane assignment', ''],
  circulating_flow: ['Circulating flow', 'PCE/h'],
  capacity_base: ['Capacity, no peds', 'PCE/h'],
  capacity: ['Capacity', 'PCE/h'],
  entry_flow: ['Entry flow', 'PCE/h'],
  v_c: ['v/c', ''],
  control_delay: ['Control delay', 's/veh'],
  level_of_service: ['Level of service', ''],
  queue_95: ['95th pct queue', 'veh'],
  over_capacity: ['Over capacity', ''],
  no_capacity: ['No capacity', ''],
  traffic: ['Traffic', 'PCE/h'],
  missing_circulating_flow: ['Circulating flow left out', 'PCE/h'],
  undefined_reason: ['Not evaluated', ''],
  // A lane, by the HCM method
  lanes: ['Lanes', ''],
  lane: ['Lane', ''],
  flow_pce: ['Entry flow', 'PCE/h'],
  flow_veh: ['Entry flow', 'veh/h'],
  capacity_pce: ['Capacity', 'PCE/h'],
  capacity_veh: ['Capacity', 'veh/h'],
  // A scenario
  method: ['Method', ''],
  intersection_delay: ['Intersection control delay', 's/veh'],
  no_approach_evaluated: ['No approach evaluated', ''],
  not_evaluated: ['Approaches not evaluated', ''],
  traffic_left_out: ['Traffic left out', 'PCE/h'],
  optimistic: ['Circulating flow leaves traffic out at', ''],
  note: ['Note', ''],
  warnings: ['Warnings of the library', ''],
  warning_lines: ['Warning lines of the library', ''],
  // Both methods side by side
  capacity_percent: ['Capacity', '%'],
};

var GyrocapResultDecimals = {
  circulating_flow: 1, capacity_base: 1, capacity: 1, entry_flow: 1, v_c: 3, control_delay: 1, queue_95: 1,
  intersection_delay: 1, traffic: 1, missing_circulating_flow: 1, traffic_left_out: 1, flow_pce: 1, flow_veh: 1,
  capacity_pce: 1, capacity_veh: 1, capacity_percent: 1,
};

if (typeof module === 'object' && module.exports) module.exports = GyrocapResultTitles;
