// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Window tests run under the game's own application object, so that the error
// box behaves as in the program.

#include "widgets/Application.h"

#include <QTest>

// setUp runs once the application object exists, before the test object is made.
#define PIROLDA_GUI_TEST_MAIN_WITH(TestClass, setUp)                                                         \
    int main(int argc, char** argv) {                                                                        \
        widgets::Application application(argc, argv);                                                        \
        setUp();                                                                                             \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

#define PIROLDA_GUI_TEST_MAIN(TestClass) PIROLDA_GUI_TEST_MAIN_WITH(TestClass, [] {})
