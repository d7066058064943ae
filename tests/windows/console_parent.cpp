// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program as a command prompt does and tells what reached the console.
//
//   console_parent console|pipe PROGRAM [ARGUMENT...]
//
// It makes a console of its own and starts PROGRAM in it: with no handles at
// all (console: as a command prompt starts a GUI program), or with its
// standard output a pipe and no standard error (pipe: as "PROGRAM | more").
// Once PROGRAM has ended it writes to its own standard output, as it was
// given, "exit=CODE", then each line the console shows as "console=LINE" and
// each line the pipe carried as "pipe=LINE". Needs a display under Wine,
// whose console window is drawn on it.

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring quoted(const wchar_t* argument) {
    std::wstring text = L"\"";
    text += argument;
    text += L"\"";
    return text;
}

void report(HANDLE to, const std::wstring& line) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    bytes.back() = '\n';
    DWORD written = 0;
    WriteFile(to, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::vector<std::wstring> consoleLines() {
    std::vector<std::wstring> lines;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info))
        return lines;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()), COORD{0, row},
                                    &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        if (!line.empty())
            lines.push_back(line);
    }
    CloseHandle(console);
    return lines;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc < 3)
        return 2;
    const bool piped = std::wstring(argv[1]) == L"pipe";
    std::wstring commandLine = quoted(argv[2]);
    for (int i = 3; i < argc; ++i)
        commandLine += L" " + quoted(argv[i]);

    FreeConsole();
    if (!AllocConsole())
        return 3;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE pipeRead = nullptr, pipeWrite = nullptr;
    if (piped && !CreatePipe(&pipeRead, &pipeWrite, &inherited, 0))
        return 3;
    SetHandleInformation(pipeRead, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = pipeWrite;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, piped, 0, nullptr, nullptr, &startup,
                        &process))
        return 4;
    if (piped)
        CloseHandle(pipeWrite);
    std::string carried;
    if (piped) {
        char buffer[512];
        DWORD read = 0;
        while (ReadFile(pipeRead, buffer, sizeof buffer, &read, nullptr) && read > 0)
            carried.append(buffer, read);
    }
    WaitForSingleObject(process.hProcess, 30000);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);

    report(out, L"exit=" + std::to_wstring(exitCode));
    for (const std::wstring& line : consoleLines())
        report(out, L"console=" + line);
    std::size_t start = 0;
    while (start < carried.size()) {
        std::size_t end = carried.find('\n', start);
        if (end == std::string::npos)
            end = carried.size();
        std::string line = carried.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        report(out, L"pipe=" + std::wstring(line.begin(), line.end()));
        start = end + 1;
    }
    return 0;
}
