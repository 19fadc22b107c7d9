/* A host of libgyrocap.so in C: it loads the library, fills a record with the
 * worked example (four approaches, one scenario), evaluates it with a status
 * window and prints the results. The run log, which the warnings need, is
 * appended to gyrocap_host.log in the current folder.
 * Usage: gyrocap_host [LIBRARY] */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <gyrocap/host.h>
#include <gyrocap/record_fields.h>

#define MAX_LINES 16

/* The status window: a GyrocapWindow first, then the host's list of lines. */
typedef struct {
  GyrocapWindow window;
  char lines[MAX_LINES][GYROCAP_STATUS_LINE_BUFFER];
  int count;
} StatusWindow;

static intptr_t StatusProcedure(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
  StatusWindow* status = (StatusWindow*)window;
  switch (message) {
    case GYROCAP_STATUS_GET_LINE_COUNT:
      return status->count;
    case GYROCAP_STATUS_GET_LINE: /* index -1 (an empty list) leaves the buffer as it is */
      if ((intptr_t)wParam >= 0 && (intptr_t)wParam < status->count)
        strcpy((char*)lParam, status->lines[wParam]);
      return 0;
    case GYROCAP_STATUS_APPEND_LINE:
      if (status->count < MAX_LINES) {
        snprintf(status->lines[status->count++], GYROCAP_STATUS_LINE_BUFFER, "%s",
                 (const char*)lParam);
        printf("status: %s\n", (const char*)lParam);
      }
      return 0;
    default: /* GYROCAP_STATUS_AFTER_APPEND: nothing to redraw here */
      return 0;
  }
}

/* The records are byte-packed: every field is copied at its address. */
static void PutInt32(unsigned char* at, int32_t value) { memcpy(at, &value, sizeof value); }
static void PutDouble(unsigned char* at, double value) { memcpy(at, &value, sizeof value); }
static double GetDouble(unsigned char* base, uint32_t offset, uint32_t width, uint32_t count,
                        uint32_t index) {
  double value;
  memcpy(&value, GyrocapFieldAddress(base, offset, width, count, index), sizeof value);
  return value;
}

/* The approach's LaneCounts element: one byte per lane type. */
static unsigned char* Lanes(unsigned char* record, int approach) {
  return GyrocapFieldAddress(record, GYROCAP_FIELD(LANE_COUNTS), approach);
}

static void PrintValue(double value) {
  if (value == GYROCAP_UNDEFINED_RESULT)
    printf("%10s", "-");
  else
    printf("%10.1f", value);
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : GYROCAP_LIBRARY_FILE;
  void* library = dlopen(path, RTLD_NOW);
  GyrocapObjectEvaluateFunction evaluate;
  if (library == NULL) {
    fprintf(stderr, "gyrocap_host: %s\n", dlerror());
    return 1;
  }
  *(void**)&evaluate = dlsym(library, "ObjectEvaluate");
  if (evaluate == NULL) {
    fprintf(stderr, "gyrocap_host: no ObjectEvaluate in %s\n", path);
    return 1;
  }

  /* One scenario: the fixed part and scenario 0's block. */
  unsigned char* record = calloc(GYROCAP_SCENARIO_FIELDS_END, 1);
  unsigned char options[GYROCAP_OPTIONS_SIZE] = {0};
  unsigned char* scenario = GyrocapScenarioBase(record, 0);
  PutInt32(record + GYROCAP_RECORD_VERSION_OFFSET, GYROCAP_RECORD_VERSION);
  PutInt32(options + GYROCAP_OPTIONS_VERSION_OFFSET, GYROCAP_OPTIONS_VERSION);
  strcpy((char*)record + GYROCAP_LOG_PATH_OFFSET, "gyrocap_host.log");
  record[GYROCAP_WARNING_LEVEL_OFFSET] = 1;       /* log and show the level-1 warnings */
  record[GYROCAP_INTERSECTION_NUMBER_OFFSET] = 1; /* uint16, little-endian: its low byte */
  PutDouble(record + GYROCAP_PERIOD_HOURS_OFFSET, 0.25);

  Lanes(record, GYROCAP_NORTHBOUND)[GYROCAP_LANE_LEFT_THRU_OFFSET] = 1;
  Lanes(record, GYROCAP_NORTHBOUND)[GYROCAP_LANE_RITE_THRU_OFFSET] = 1;
  Lanes(record, GYROCAP_EASTBOUND)[GYROCAP_LANE_LEFT_OFFSET] = 1;
  Lanes(record, GYROCAP_EASTBOUND)[GYROCAP_LANE_THRU_OFFSET] = 1;
  Lanes(record, GYROCAP_EASTBOUND)[GYROCAP_LANE_RITE_OFFSET] = 1;
  Lanes(record, GYROCAP_SOUTHBOUND)[GYROCAP_LANE_LEFT_THRU_RITE_OFFSET] = 1;
  Lanes(record, GYROCAP_WESTBOUND)[GYROCAP_LANE_THRU_OFFSET] = 3; /* too many to evaluate */
  static const double pedestrians[GYROCAP_APPROACH_COUNT] = {50, 100, 200, 0};
  /* veh/h, left, through, right of each approach */
  static const double volumes[GYROCAP_SLOT_COUNT] = {100, 300, 50, 80, 400, 120,
                                                     60,  250, 40, 30, 200, 90};
  for (int a = 0; a < GYROCAP_APPROACH_COUNT; ++a)
    PutDouble(GyrocapFieldAddress(record, GYROCAP_FIELD(PEDESTRIAN_VOLUME), a), pedestrians[a]);
  for (int k = 0; k < GYROCAP_SLOT_COUNT; ++k)
    PutDouble(GyrocapFieldAddress(scenario, GYROCAP_FIELD(MOVEMENT_VOLUME), k), volumes[k]);

  StatusWindow status = {{StatusProcedure}, {{0}}, 0};
  uint8_t warnings = 0;
  evaluate(record, options, 0, &status.window, &warnings);

  printf("approach   circulating  capacity entry flow     delay     queue\n");
  for (int a = 0; a < GYROCAP_APPROACH_COUNT; ++a) {
    printf("%-10s", GyrocapApproachName(a));
    PrintValue(GetDouble(scenario, GYROCAP_FIELD(CIRCULATING_FLOW), a));
    PrintValue(GetDouble(scenario, GYROCAP_FIELD(ENTRY_CAPACITY), a));
    PrintValue(GetDouble(scenario, GYROCAP_FIELD(ENTRY_FLOW), a));
    PrintValue(GetDouble(scenario, GYROCAP_FIELD(APPROACH_DELAY), a));
    PrintValue(
        GetDouble(scenario, GYROCAP_FIELD(MOVEMENT_QUEUE_SLOTS_A), GyrocapSlot(a, GYROCAP_LEFT)));
    printf("\n");
  }
  printf("intersection: delay %.1f s/veh, level of service %.1s, %d warnings\n",
         GetDouble(scenario, GYROCAP_FIELD(INTERSECTION_DELAY), 0),
         (const char*)scenario + GYROCAP_INTERSECTION_LOS_OFFSET, warnings);
  free(record);
  dlclose(library);
  return 0;
}
