/* What a host and the library agree on besides the record layout
 * (record_fields.h): the value of a result that could not be computed, the
 * version stamps, the names and order of approaches and movements, the status
 * window's private messages and the message boxes' styles. Plain C, so that a
 * host in C99 reads the same constants as the library. */
#ifndef GYROCAP_HOST_CONTRACT_H
#define GYROCAP_HOST_CONTRACT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Results ----------------------------------------------------------- */

/* Written into every result that cannot be computed: the largest
 * single-precision value, as a double. Its bits are
 * GYROCAP_UNDEFINED_RESULT_BITS. */
#define GYROCAP_UNDEFINED_RESULT 3.4028234663852886e38
#define GYROCAP_UNDEFINED_RESULT_BITS 0x47EFFFFFE0000000ULL

/* ---- Version stamps ---------------------------------------------------- */

/* The first four bytes of each record, a little-endian int32. A record with
 * another stamp gets a message box; the evaluation goes on. */
#define GYROCAP_RECORD_VERSION 25523
#define GYROCAP_OPTIONS_VERSION 645

/* ---- Approaches, movements, slots -------------------------------------- */

/* Approaches are named by their direction of travel: northbound traffic
 * enters at the south leg. Arrays of 4 are indexed by approach. */
#define GYROCAP_NORTHBOUND 0
#define GYROCAP_EASTBOUND 1
#define GYROCAP_SOUTHBOUND 2
#define GYROCAP_WESTBOUND 3
#define GYROCAP_APPROACH_COUNT 4
#define GYROCAP_NORTHBOUND_NAME "northbound"
#define GYROCAP_EASTBOUND_NAME "eastbound"
#define GYROCAP_SOUTHBOUND_NAME "southbound"
#define GYROCAP_WESTBOUND_NAME "westbound"

/* The turning movements of one approach. */
#define GYROCAP_LEFT 0
#define GYROCAP_THROUGH 1
#define GYROCAP_RIGHT 2
#define GYROCAP_MOVEMENT_COUNT 3
#define GYROCAP_LEFT_NAME "left"
#define GYROCAP_THROUGH_NAME "through"
#define GYROCAP_RIGHT_NAME "right"

/* Arrays of 12 are indexed by movement slot: 3 x approach + movement. */
#define GYROCAP_SLOT_COUNT 12
static inline uint32_t GyrocapSlot(int approach, int movement) {
  return (uint32_t)(GYROCAP_MOVEMENT_COUNT * approach + movement);
}

/* The approach's name; NULL for any other index. */
static inline const char* GyrocapApproachName(int approach) {
  switch (approach) {
    case GYROCAP_NORTHBOUND:
      return GYROCAP_NORTHBOUND_NAME;
    case GYROCAP_EASTBOUND:
      return GYROCAP_EASTBOUND_NAME;
    case GYROCAP_SOUTHBOUND:
      return GYROCAP_SOUTHBOUND_NAME;
    case GYROCAP_WESTBOUND:
      return GYROCAP_WESTBOUND_NAME;
    default:
      return 0;
  }
}

/* The movement's name; NULL for any other index. */
static inline const char* GyrocapMovementName(int movement) {
  switch (movement) {
    case GYROCAP_LEFT:
      return GYROCAP_LEFT_NAME;
    case GYROCAP_THROUGH:
      return GYROCAP_THROUGH_NAME;
    case GYROCAP_RIGHT:
      return GYROCAP_RIGHT_NAME;
    default:
      return 0;
  }
}

/* ---- The status window ------------------------------------------------- */

/* The host's status window keeps a list of lines and answers four private
 * messages, each sent synchronously, in this order for every line the
 * library shows:
 *
 * GET_LINE_COUNT  wParam 0, lParam 0. The host answers the number of lines,
 *                 taken as a signed 32-bit integer.
 * GET_LINE        wParam the index of the last line (the count minus 1: all
 *                 bits set for an empty list), lParam the address of a
 *                 buffer of GYROCAP_STATUS_LINE_BUFFER bytes. The host copies
 *                 that line into it, NUL-terminated; the answer is not used.
 * APPEND_LINE     wParam 0, lParam the address of the NUL-terminated text,
 *                 sent unless the text is the last line already. The host
 *                 adds it as the new last line; the answer is not used.
 * AFTER_APPEND    wParam 1, lParam 0, after every appended line; the answer
 *                 is not used. */
#define GYROCAP_STATUS_GET_LINE_COUNT 1174u /* WM_USER + 150 */
#define GYROCAP_STATUS_GET_LINE 1188u       /* WM_USER + 164 */
#define GYROCAP_STATUS_APPEND_LINE 1199u    /* WM_USER + 175 */
#define GYROCAP_STATUS_AFTER_APPEND 1257u   /* WM_USER + 233 */
/* The library's line buffer, its terminating NUL included. */
#define GYROCAP_STATUS_LINE_BUFFER 4096u

/* ---- Message boxes ----------------------------------------------------- */

/* The styles of the library's message boxes, with the Windows values: both
 * boxes (a record of another version, a missing report writer) are
 * GYROCAP_MB_ICONERROR | GYROCAP_MB_OK. */
#define GYROCAP_MB_OK 0x0u
#define GYROCAP_MB_ICONERROR 0x10u

#ifdef __cplusplus
}
#endif

#endif
