// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace app {

// A Windows program of the GUI kind starts without a console, so what it
// prints on its standard output and error is lost when it is started from a
// command prompt, and the command prompt gives it no handles unless it
// redirects them. While this lives, the descriptors 1 and 2 that have no
// handle write to the console of the program that started this one, if it has
// one; those the starter gave (a file, a pipe) are kept. Windows only.
class ParentConsole {
public:
    ParentConsole();
    ~ParentConsole();
    ParentConsole(const ParentConsole&) = delete;
    ParentConsole& operator=(const ParentConsole&) = delete;

    // Lets the console go: a game does not need it, and closing the command
    // prompt's window must not end the game.
    void leave();

private:
    bool attached = false;
};

} // namespace app
