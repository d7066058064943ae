// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Texts and the numbers they read as: for widgets::textToInt itself and for
// the game-time field that reads its text by it. A text that reads as no
// number has ok false.

#include <QString>
#include <QTest>

// Fills the current test's data table with strings and the result expected for each. It has to be
// called from a test's _data function, since addColumn and newRow write to the table Qt Test has
// open at that moment. Together the rows describe a strict form: optional leading blanks, at most
// one sign, then decimal digits or $ with hex digits, and nothing after them. Rows with ok false
// carry 0 as value.
inline void textToIntRows() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "37" << true << 37;
    QTest::newRow("the field's first value") << "60" << true << 60;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("leading blanks") << "   60" << true << 60;
    QTest::newRow("plus") << "+600" << true << 600;
    QTest::newRow("above the field's maximum") << "900" << true << 900;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("blank after sign is not a digit") << "- 5" << false << 0;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit a 32-bit int, so the minimum is built as -2147483647 - 1, which
    // stays within int all the way.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("beyond max") << "2147483648" << false << 0;
    QTest::newRow("beyond min") << "-2147483649" << false << 0;
    QTest::newRow("beyond 32 bits, within 64") << "99999999999" << false << 0;
    QTest::newRow("far beyond") << "99999999999999999999999" << false << 0;
    QTest::newRow("hex") << "$1F" << true << 31;
    QTest::newRow("hex lower") << "$ff" << true << 255;
    QTest::newRow("hex negative") << "-$10" << true << -16;
    // Eight hex digits fill all 32 bits and are taken as a two's complement pattern, so $FFFFFFFF
    // is -1, while decimal 2147483648 is refused.
    QTest::newRow("hex full width") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex too wide") << "$100000000" << false << 0;
    QTest::newRow("hex without digits") << "$" << false << 0;
    QTest::newRow("hex digits without $") << "1F" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("plus only") << "+" << false << 0;
    QTest::newRow("trailing blank") << "60 " << false << 0;
    QTest::newRow("decimal comma") << "6,5" << false << 0;
    QTest::newRow("decimal point") << "6.5" << false << 0;
    QTest::newRow("line break") << "6\n0" << false << 0;
    QTest::newRow("carriage return line break") << "6\r\n0" << false << 0;
    QTest::newRow("two signs") << "--5" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("tab is not a blank") << "\t5" << false << 0;
    // An Arabic-Indic three, which QChar::isDigit would accept as a digit.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("٣") << false << 0;
}
