#pragma once

// Window tests run under the game's own application object, so that mouse
// routing and the error box behave as in the program.

#include "toolkit/Application.h"

#include <QTest>

#define PIROLDA_GUI_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv) {                                                                        \
        toolkit::Application app(argc, argv);                                                                \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
