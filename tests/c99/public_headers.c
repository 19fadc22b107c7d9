/* The public headers as a C99 host sees them: every one compiles on its own
 * terms (-std=c99 -pedantic, warnings as errors), and the method's rules link
 * and answer from C. */
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "gyrocap/host.h"
#include "gyrocap/host_contract.h"
#include "gyrocap/method_rules.h"
#include "gyrocap/plugins.h"
#include "gyrocap/record_fields.h"

static int Check(int holds, int* failures) {
  if (!holds) ++*failures;
  return holds;
}

int main(void) {
  int failures = 0;
  const double undefined = GYROCAP_UNDEFINED_RESULT;
  uint64_t bits;
  unsigned char record[GYROCAP_SCENARIO_FIELDS_END + GYROCAP_SCENARIO_STRIDE];
  const uint8_t lanes[GYROCAP_LANE_TYPE_COUNT] = {1, 0, 0, 0, 2, 0};
  memcpy(&bits, &undefined, sizeof bits);
  Check(bits == GYROCAP_UNDEFINED_RESULT_BITS, &failures);
  Check(GyrocapSlot(GYROCAP_WESTBOUND, GYROCAP_RIGHT) == 11u, &failures);
  Check(strcmp(GyrocapApproachName(GYROCAP_SOUTHBOUND), "southbound") == 0, &failures);
  Check(GyrocapFieldAddress(GyrocapScenarioBase(record, 1), GYROCAP_FIELD(ENTRY_CAPACITY), 2) ==
            record + GYROCAP_SCENARIO_STRIDE + GYROCAP_ENTRY_CAPACITY_OFFSET + 16,
        &failures);
  Check(GyrocapEntryLaneCount(lanes) == 3, &failures);
  Check(GyrocapApproachStateOf(0.0, 10.0, 0.0, 3) == GYROCAP_APPROACH_TOO_MANY_LANES, &failures);
  Check(GyrocapEntryLanesCovered(2) && !GyrocapEntryLanesCovered(0) && !GyrocapEntryLanesCovered(3),
        &failures);
  Check(GyrocapLevelOfService(NAN) == 'F', &failures);
  Check(isinf(GyrocapDegreeOfSaturation(500.0, 0.0)), &failures);
  Check(GyrocapOverCapacity(1.0), &failures);
  return failures == 0 ? 0 : 1;
}
