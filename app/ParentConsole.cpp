// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ParentConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

namespace app {

namespace {

bool hasHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Gives the descriptor the console's output. The C library's FILE streams of
// a GUI program keep no descriptor to reopen (freopen refuses them), so the
// descriptor itself is replaced, and the program writes to the descriptor.
void toConsole(DWORD which, int descriptor) {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    const int opened = _open_osfhandle(reinterpret_cast<std::intptr_t>(console), _O_TEXT | _O_WRONLY);
    if (opened < 0) {
        CloseHandle(console);
        return;
    }
    _dup2(opened, descriptor);
    _close(opened);
    SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

} // namespace

ParentConsole::ParentConsole() {
    const bool output = hasHandle(STD_OUTPUT_HANDLE);
    const bool error = hasHandle(STD_ERROR_HANDLE);
    if (output && error)
        return;
    // Access denied: the process has a console already (Wine gives a GUI program its starter's).
    attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached && GetLastError() != ERROR_ACCESS_DENIED)
        return;
    if (!output)
        toConsole(STD_OUTPUT_HANDLE, 1);
    if (!error)
        toConsole(STD_ERROR_HANDLE, 2);
}

ParentConsole::~ParentConsole() = default;

void ParentConsole::leave() {
    if (attached)
        FreeConsole();
    attached = false;
}

} // namespace app
