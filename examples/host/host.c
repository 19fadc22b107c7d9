/* A host of libgyrocap.so in C: it loads the library, fills a record with the
 * worked example (four approaches, one scenario), evaluates it with a status
 * window and prints the results. The run log, which the warnings need, is
 * appended to gyrocap_host.log in the current folder. Usage: gyrocap_host [LIBRARY] */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <gyrocap/host.h>

/* Offsets in the host's byte-packed records. */
enum {
  RECORD_VERSION = 0,
  LOG_PATH = 4,
  WARNING_LEVEL = 260,
  INTERSECTION_NUMBER = 261,
  LANE_COUNTS = 588,
  LANE_COUNTS_WIDTH = 6,
  PERIOD_HOURS = 2578,
  PEDESTRIAN_VOLUME = 2669,
  INTERSECTION_DELAY = 3049,
  INTERSECTION_LOS = 3073,
  MOVEMENT_VOLUME = 4761,
  QUEUE_SLOTS = 5894,
  APPROACH_DELAY = 13302,
  CIRCULATING_FLOW = 13764,
  ENTRY_CAPACITY = 13828,
  ENTRY_FLOW = 13860,
  RECORD_SIZE = 14276,
  OPTIONS_VERSION = 0,
  OPTIONS_SIZE = 639
};
#define UNDEFINED 3.4028234663852886e38

/* The status window: keeps the lines the library appends. */
typedef struct {
  GyrocapWindow window; /* first, so the library's window is ours */
  char lines[16][4096];
  int count;
} StatusWindow;

static intptr_t StatusProcedure(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
  StatusWindow* status = (StatusWindow*)window;
  switch (message) {
    case 1174:
      return status->count; /* line count */
    case 1188:              /* copy of line wParam */
      if ((intptr_t)wParam >= 0 && (intptr_t)wParam < status->count)
        strcpy((char*)lParam, status->lines[wParam]);
      return 0;
    case 1199: /* append a line */
      if (status->count < 16) {
        snprintf(status->lines[status->count++], 4096, "%s", (const char*)lParam);
        printf("status: %s\n", (const char*)lParam);
      }
      return 0;
    default:
      return 0; /* 1257: after an append */
  }
}

static void PutInt32(unsigned char* at, int32_t value) { memcpy(at, &value, sizeof value); }
static void PutDouble(unsigned char* at, double value) { memcpy(at, &value, sizeof value); }
static double GetDouble(const unsigned char* at) {
  double v;
  memcpy(&v, at, sizeof v);
  return v;
}

static void PrintValue(double value) {
  if (value == UNDEFINED)
    printf("%10s", "-");
  else
    printf("%10.1f", value);
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : GYROCAP_LIBRARY_FILE;
  void* library = dlopen(path, RTLD_NOW);
  if (library == NULL) {
    fprintf(stderr, "gyrocap_host: %s\n", dlerror());
    return 1;
  }
  GyrocapObjectEvaluateFunction evaluate;
  *(void**)&evaluate = dlsym(library, "ObjectEvaluate");
  if (evaluate == NULL) {
    fprintf(stderr, "gyrocap_host: no ObjectEvaluate in %s\n", path);
    return 1;
  }

  unsigned char* record = calloc(RECORD_SIZE, 1);
  unsigned char options[OPTIONS_SIZE] = {0};
  PutInt32(record + RECORD_VERSION, 25523);
  PutInt32(options + OPTIONS_VERSION, 645);
  strcpy((char*)record + LOG_PATH, "gyrocap_host.log");
  record[WARNING_LEVEL] = 1; /* log and show level-1 warnings */
  record[INTERSECTION_NUMBER] = 1;
  PutDouble(record + PERIOD_HOURS, 0.25);
  /* Lane types: left, leftthru, thru, ritethru, rite, leftthrurite. */
  static const unsigned char lanes[4][6] = {
      {0, 1, 0, 1, 0, 0}, {1, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 1}, {0, 0, 3, 0, 0, 0}};
  static const double pedestrians[4] = {50, 100, 200, 0};
  static const double volumes[12] = {100, 300, 50, 80, 400, 120, 60, 250, 40, 30, 200, 90};
  for (int a = 0; a < 4; ++a) {
    memcpy(record + LANE_COUNTS + LANE_COUNTS_WIDTH * a, lanes[a], 6);
    PutDouble(record + PEDESTRIAN_VOLUME + 8 * a, pedestrians[a]);
  }
  for (int k = 0; k < 12; ++k) PutDouble(record + MOVEMENT_VOLUME + 8 * k, volumes[k]);

  StatusWindow status = {{StatusProcedure}, {{0}}, 0};
  uint8_t warnings = 0;
  evaluate(record, options, 0, &status.window, &warnings);

  static const char* names[4] = {"northbound", "eastbound", "southbound", "westbound"};
  printf("approach   circulating  capacity entry flow     delay     queue\n");
  for (int a = 0; a < 4; ++a) {
    printf("%-10s", names[a]);
    PrintValue(GetDouble(record + CIRCULATING_FLOW + 8 * a));
    PrintValue(GetDouble(record + ENTRY_CAPACITY + 8 * a));
    PrintValue(GetDouble(record + ENTRY_FLOW + 8 * a));
    PrintValue(GetDouble(record + APPROACH_DELAY + 8 * a));
    PrintValue(GetDouble(record + QUEUE_SLOTS + 8 * 3 * a));
    printf("\n");
  }
  printf("intersection: delay %.1f s/veh, level of service %.1s, %d warnings\n",
         GetDouble(record + INTERSECTION_DELAY), (const char*)record + INTERSECTION_LOS, warnings);
  free(record);
  dlclose(library);
  return 0;
}
