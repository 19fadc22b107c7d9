/* The rules of the roundabout method that explain a result: how many entry
 * lanes a lane coding gives, whether an approach can be evaluated and why
 * not, the level of service of a delay, the degree of saturation of an entry
 * and when it is over capacity. The library computes with these functions,
 * and a host or tool that explains the library's results reads them, so the
 * two cannot disagree. Pure functions, C-callable. */
#ifndef GYROCAP_METHOD_RULES_H
#define GYROCAP_METHOD_RULES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Entry lanes -------------------------------------------------------- */

/* The lane types of a LaneCounts element, in their byte order. */
#define GYROCAP_LANE_TYPE_COUNT 6

/* The entry lanes of an approach from its lanes by lane type, in the order of
 * the LaneCounts bytes: the exclusive through lanes when there are any, every
 * other lane type then ignored; else the sum of all turn lanes, shared lanes
 * included, in eight bits (it wraps). */
uint8_t GyrocapEntryLaneCount(const uint8_t lanes[GYROCAP_LANE_TYPE_COUNT]);

/* Whether a lane coding is simplified, and how; the library then warns once
 * for the approach, before any other warning of the approach. */
typedef enum GyrocapLaneCodingNote {
  GYROCAP_LANE_CODING_AS_GIVEN = 0,
  /* Exclusive through lanes beside other lane types: the others are ignored
   * (the warning "round_exclusivelanes"). */
  GYROCAP_LANE_CODING_TURN_LANES_IGNORED = 1,
  /* No exclusive through lane: the turn lanes make the entry (the warning
   * "round_turnlanes"). */
  GYROCAP_LANE_CODING_TURN_LANES_USED = 2
} GyrocapLaneCodingNote;

/* How the entry lanes of GyrocapEntryLaneCount were found from this coding. */
GyrocapLaneCodingNote GyrocapLaneCodingNoteOf(const uint8_t lanes[GYROCAP_LANE_TYPE_COUNT]);

/* The entries the capacity formulas cover. */
#define GYROCAP_MAX_ENTRY_LANES 2

/* Whether the capacity formulas cover an entry of this many lanes: one or
 * GYROCAP_MAX_ENTRY_LANES at most. Only such entries put their traffic into
 * the circle in front of the other entries. */
int GyrocapEntryLanesCovered(uint8_t entryLanes);

/* ---- Circulating flow ---------------------------------------------------- */

/* The movements whose flows pass in front of an entry. */
#define GYROCAP_CONFLICTING_MOVEMENT_COUNT 3

/* The movement slots (3 x approach + movement) whose flows make up the
 * circulating flow in front of entry `approach` (0..3), in the order they are
 * added, (first + second) + third. Right-hand traffic, the circle driven
 * counterclockwise: the opposite approach's left turns, then the through and
 * the left turns of the approach entering just upstream (the next one).
 * Left-hand traffic (`leftHandTraffic` non-zero) is the mirror image: right
 * turns for left turns, and the previous approach upstream. Only approaches
 * with 1 or 2 entry lanes put their flows into the circle. */
void GyrocapConflictingSlots(int approach, int leftHandTraffic,
                             uint32_t slots[GYROCAP_CONFLICTING_MOVEMENT_COUNT]);

/* ---- Analysis period ----------------------------------------------------- */

/* Whether the analysis period (hours) is one the method expects: exactly 1.0
 * or exactly 0.25. Any other gets the warning "round_timeperiod" and is used
 * as it is. */
int GyrocapStandardPeriod(double periodHours);

/* ---- Whether an approach is evaluated ----------------------------------- */

typedef enum GyrocapApproachState {
  GYROCAP_APPROACH_EVALUATED = 0,
  /* All three movement flows are exactly 0.0, whatever the lanes. */
  GYROCAP_APPROACH_NO_TRAFFIC = 1,
  /* Traffic, but no entry lane. */
  GYROCAP_APPROACH_NO_ENTRY_LANE = 2,
  /* More than GYROCAP_MAX_ENTRY_LANES entry lanes. */
  GYROCAP_APPROACH_TOO_MANY_LANES = 3
} GyrocapApproachState;

/* Whether an approach with these movement flows (PCE/h, left, through, right)
 * and entry lanes gets a capacity, and if not why; the tests in this order. */
GyrocapApproachState GyrocapApproachStateOf(double leftFlow, double throughFlow, double rightFlow,
                                            uint8_t entryLanes);

/* Why an approach is not evaluated, for people: "no traffic", "no entry
 * lanes", "more than 2 lanes"; the empty text for an evaluated one. */
const char* GyrocapApproachStateText(GyrocapApproachState state);

/* ---- Level of service ----------------------------------------------------- */

/* The largest control delay (s/veh) of each level; a level covers delays up
 * to and including its bound, and a delay above the last is "F". */
#define GYROCAP_LOS_A_MAX_DELAY 10.0
#define GYROCAP_LOS_B_MAX_DELAY 15.0
#define GYROCAP_LOS_C_MAX_DELAY 25.0
#define GYROCAP_LOS_D_MAX_DELAY 35.0
#define GYROCAP_LOS_E_MAX_DELAY 50.0
#define GYROCAP_WORST_LOS 'F'

/* The level of service 'A' to 'F' of a control delay (s/veh). A delay that
 * is not a number passes no bound and gets 'F', as does
 * GYROCAP_UNDEFINED_RESULT. */
char GyrocapLevelOfService(double delay);

/* The largest delay (s/veh) of level `letter` 'A' to 'E'; +infinity for 'F'
 * and any other letter. */
double GyrocapLevelOfServiceMaxDelay(char letter);

/* ---- Degree of saturation ------------------------------------------------ */

/* An entry whose capacity is zero or below (PCE/h) serves nothing. */
int GyrocapEntryUnserved(double capacity);

/* The degree of saturation v/c of an entry: entry flow over capacity (both
 * PCE/h), +infinity when the entry is unserved, however little it carries.
 * A capacity that is not a number gives a v/c that is not one. */
double GyrocapDegreeOfSaturation(double entryFlow, double capacity);

/* From this degree of saturation on, an entry is over capacity. */
#define GYROCAP_OVER_CAPACITY_SATURATION 1.0

/* Whether an entry with degree of saturation v/c is over capacity: v/c >= 1. */
int GyrocapOverCapacity(double saturation);

#ifdef __cplusplus
}
#endif

#endif
