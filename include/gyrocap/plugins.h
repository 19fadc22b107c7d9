/* Entry points of the two libraries that Gyrocap loads at run time. Both use
 * the C calling convention and 8-bit, NUL-terminated texts. */
#ifndef GYROCAP_PLUGINS_H
#define GYROCAP_PLUGINS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The report writer, "Docemit.dll" in the folder of Gyrocap's own file. It is
 * loaded, called once and unloaded within one evaluation; its result is
 * ignored. analysisType is "roundabout"; extraResults is a one-byte block. */
typedef void (*DoWriteEvaluateXMLFunction)(void* record, void* options, int32_t scenarioIndex,
                                           const char* analysisType, void* extraResults);

/* The language library, "WORDBANK.DLL" found by the ordinary library search.
 * Returns the text for a message key, or NULL for the built-in one; the
 * caller neither frees nor keeps the result. */
typedef const char* (*LoadLangFunction)(const char* key, const char* defaultText);

#ifdef __cplusplus
}
#endif

#endif
