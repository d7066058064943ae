# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, which Qt's std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(PIROLDA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIROLDA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIROLDA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PIROLDA_MINGW_PREFIX}-windres)

# Libraries and headers come from the mingw sysroot and the Qt built for
# Windows (CMAKE_PREFIX_PATH); programs run at build time from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PIROLDA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc or libstdc++ DLLs beside the program: a Windows machine has neither.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
