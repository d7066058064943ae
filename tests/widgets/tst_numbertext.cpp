// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number-text conversions of the original run-time library.

#include "TextToIntCases.h"
#include "widgets/NumberText.h"

#include <QTest>

// Checks two conversions without any widget: text to an optional int, and a quotient to text with
// one decimal. The first takes its rows from the table that the spin box test also uses; the
// second has its own and runs each row with two separators.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToInt_data() { textToIntRows(); }
    void textToInt() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto result = widgets::textToInt(text);
        QCOMPARE(result.has_value(), ok);
        // A failed conversion holds no number, so the result is read only for rows that expect
        // one.
        if (ok)
            QCOMPARE(*result, value);
    }

    // Halves round away from zero: 15/60 is 0.25 and gives "0.3", -15/60 gives "-0.3". A zero
    // denominator gives "0.0", and a negative result that rounds to zero loses its sign. The last
    // row's quotient, 2147483648, no longer fits an int.
    void formatOneDecimal_data() {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0/60") << 0 << 60 << "0.0";
        QTest::newRow("3/60 half up") << 3 << 60 << "0.1";
        QTest::newRow("9/60 half up") << 9 << 60 << "0.2";
        QTest::newRow("15/60 half up") << 15 << 60 << "0.3";
        QTest::newRow("21/60 half up") << 21 << 60 << "0.4";
        QTest::newRow("37/60") << 37 << 60 << "0.6";
        QTest::newRow("150/60") << 150 << 60 << "2.5";
        QTest::newRow("600/60") << 600 << 60 << "10.0";
        QTest::newRow("1/3") << 1 << 3 << "0.3";
        QTest::newRow("2/3") << 2 << 3 << "0.7";
        QTest::newRow("599/600 carries") << 599 << 600 << "1.0";
        QTest::newRow("1/600 rounds to zero") << 1 << 600 << "0.0";
        QTest::newRow("29/600 below half") << 29 << 600 << "0.0";
        QTest::newRow("30/600 exact half") << 30 << 600 << "0.1";
        QTest::newRow("large count") << 2147483647 << 1 << "2147483647.0";
        QTest::newRow("large count over 600") << 2147483647 << 600 << "3579139.4";
        QTest::newRow("large count over 7") << 2147483647 << 7 << "306783378.1";
        QTest::newRow("99.95 carries into a new digit") << 19990 << 200 << "100.0";
        QTest::newRow("no quotient for zero time") << 37 << 0 << "0.0";
        QTest::newRow("negative") << -15 << 60 << "-0.3";
        QTest::newRow("negative to zero has no sign") << -1 << 60 << "0.0";
        QTest::newRow("negative time") << 15 << -60 << "-0.3";
        QTest::newRow("extremes") << int(-2147483647 - 1) << -1 << "2147483648.0";
    }
    void formatOneDecimal() {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(QString, expected);
        QCOMPARE(widgets::formatOneDecimal(numerator, denominator, u'.'), expected);
        // Only the separator may differ, so the expected text is derived instead of listed twice.
        QString comma = expected;
        comma.replace(u'.', u',');
        QCOMPARE(widgets::formatOneDecimal(numerator, denominator, u','), comma);
    }
};

// These are plain functions, so no application object is created.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
