// The few services Gyrocap needs of its platform. win32/ calls the real API;
// posix/ is our own small implementation of what the library expects of it.
// Only the entry, the run frame, the diagnostics and the cursor routines use
// this; the model never does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "gyrocap/host_contract.h"
#include "platform_types.h"  // Window, ModuleHandle, kFolderSeparator, kMaxPath

namespace gyrocap::platform {

using Cursor = const void*;
using Library = void*;
using EntryPoint = void (*)();

// The library's own module, recorded when the platform loads it (DllMain on
// Windows, a load-time constructor on POSIX). Never cleared.
extern ModuleHandle moduleHandle;

// ---- Cursors ----
Cursor LoadWaitCursor();
// A cursor from the module's own resources, by name, without regard to case.
Cursor LoadModuleCursor(const char* name);
// Makes `cursor` current and returns the cursor that was current before.
Cursor SetCurrentCursor(Cursor cursor);

// ---- Message boxes ----
inline constexpr std::uint32_t kMessageBoxOk = GYROCAP_MB_OK;
inline constexpr std::uint32_t kMessageBoxIconError = GYROCAP_MB_ICONERROR;
// Modal: returns when the user has closed the box.
void ShowMessageBox(Window owner, const char* text, const char* caption, std::uint32_t style);

// ---- Libraries ----
Library LoadLibraryFromPath(const char* path);
// The platform's ordinary library search decides where `name` is found.
Library LoadLibraryByName(const char* name);
EntryPoint FindEntryPoint(Library library, const char* name);
void UnloadLibrary(Library library);
// The full file name of the library's own module (on POSIX made absolute when
// the library is loaded). False, with `buffer` holding an empty text, when it
// cannot be had or does not fit `size` bytes; never a cut name.
bool ModuleFileName(char* buffer, std::size_t size);

// ---- Windows and the thread's message queue ----
std::intptr_t SendWindowMessage(Window window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam);
// Takes the next waiting message of the calling thread off its queue without
// waiting, translates and dispatches it. False when the queue was empty.
bool DispatchNextMessage();

// ---- The run log ----
// A text stream opened for appending; every "\n" written reaches the file as
// CR LF on both platforms.
std::FILE* OpenTextForAppend(const char* path);
void WriteText(std::FILE* file, const char* text);
// Puts what was written into the file now.
void FlushText(std::FILE* file);
// Closes a stream that OpenTextForAppend opened; a failure is not reported.
void CloseText(std::FILE* file);

}  // namespace gyrocap::platform
