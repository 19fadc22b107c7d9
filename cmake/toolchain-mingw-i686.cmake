# Cross-build for 32-bit Windows with mingw-w64 (Debian: g++-mingw-w64-i686).
# The posix thread model, because GoogleTest needs std::mutex; everything is
# linked statically, so no thread library is imported.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(GYROCAP_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${GYROCAP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GYROCAP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GYROCAP_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${GYROCAP_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${GYROCAP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The Windows programs run under Wine, with a virtual display when there is none.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
