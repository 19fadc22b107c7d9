/* What a host on POSIX needs to load and drive libgyrocap.so.
 *
 * On Windows the host uses the real API: ObjectEvaluate takes an HWND, the
 * library shows real message boxes and drains the thread's real queue. On
 * POSIX the library brings its own small stand-ins for those services, and
 * this header is how a host meets them. */
#ifndef GYROCAP_HOST_H
#define GYROCAP_HOST_H

#include <stdint.h>

#include "gyrocap/host_contract.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GyrocapWindow GyrocapWindow;
typedef intptr_t (*GyrocapWindowProc)(GyrocapWindow* window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
/* A host embeds this at the start of its window object; a message reaches the
 * window by a call of its procedure. */
struct GyrocapWindow {
  GyrocapWindowProc procedure;
};

/* Evaluates scenario (scenarioIndex & 0xFF) of the record; always returns 0. */
int32_t ObjectEvaluate(void* record, void* options, int32_t scenarioIndex,
                       GyrocapWindow* statusWindow, uint8_t* warningTally);
typedef int32_t (*GyrocapObjectEvaluateFunction)(void* record, void* options, int32_t scenarioIndex,
                                                 GyrocapWindow* statusWindow,
                                                 uint8_t* warningTally);

/* A message box; style is GYROCAP_MB_* of host_contract.h. */
typedef int (*GyrocapMessageBoxHandler)(GyrocapWindow* owner, const char* text, const char* caption,
                                        uint32_t style);
/* NULL restores the default, which writes caption and text to standard error
 * and answers OK. */
void GyrocapSetMessageBoxHandler(GyrocapMessageBoxHandler handler);

/* Queues a message on the calling thread; the library's queue drain
 * dispatches it to the window's procedure. */
void GyrocapPostMessage(GyrocapWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

/* The calling thread's current cursor, and making one current (returns the
 * previous one), as GetCursor and SetCursor do on Windows. A cursor is an
 * opaque handle; NULL is no cursor. */
const void* GyrocapGetCursor(void);
const void* GyrocapSetCursor(const void* cursor);

#ifdef __cplusplus
}
#endif

#endif
