// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each window's controls against the values the windows must have: place and
// size, caption, character height and colours, written here as literals.

#include "GuiTestMain.h"
#include "ProgramFixture.h"
#include "app/Translations.h"

#include <QGroupBox>
#include <QLayout>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>

#include <array>

namespace {

// Compares the controls of five windows with literal values, then checks that texts fit. The five
// window tests share one path: a data function lays down the columns and a row per control, and
// check() builds a fresh program and compares that one control. The later tests take whole windows
// instead: their frames, the gaps between labels, the reflex figure as it changes, and the room
// for captions. In a form that is not shown, layOutRows() must run before a place is read, and
// translations are installed before the program is built.
const QColor skyBlue(166, 202, 240);
const QColor red(255, 0, 0);
const QColor inactiveCaptionGradient(215, 228, 242);
// The labels that wrap their text in a fixed box; noTextTouchesAnother checks
// that the whole text fits it.
const QStringList wrappedLabels{"introLabel", "rulesLabel", "rulesEndLabel", "wishLabel", "signatureLabel"};
// A system colour: the requirement is the palette's own button face.
QColor buttonFace() {
    // Read at each call and not kept in a constant like the colours above, which are made before
    // main() runs and so before the application has its palette.
    return QApplication::palette().color(QPalette::Button);
}

// Finds what counts as the caption by trying the widget's class in turn. Whatever fits none of
// them, such as a dialog, answers with its window title; that says nothing about a spin box, so
// the row for gameTimeField passes a null caption.
QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    if (auto* panel = qobject_cast<widgets::BevelPanel*>(w))
        return panel->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* target = qobject_cast<widgets::ReleaseButton*>(w))
        return target->caption();
    return w->windowTitle();
}

} // namespace

// Each of the five window tests is a thin slot over check(), which can be shared because QFETCH
// reads the current row of whichever test is running. The helpers stand outside the private slots
// section, as Qt Test would run a private slot as a test of its own.
class TestLayout : public QObject {
    Q_OBJECT

    // A row: the control, its place and size (a width of -1: it sizes itself
    // to its text, so only the place is given), its caption (null: none to
    // check), its character height (0: the form's own), its background and text
    // colours (invalid: not given).
    static void columns() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fontPx");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
    }
    static void row(Window window, const char* name, QRect geometry, const QString& caption, int fontPx,
                    QColor background = {}, QColor text = {}) {
        QTest::newRow(name) << window << QString::fromLatin1(name) << geometry << caption << fontPx
                            << background << text;
    }

    static void check() {
        QFETCH(Window, window);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(int, fontPx);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        ProgramFixture p;
        QWidget& f = p.form(window);
        QWidget* w = f.objectName() == name ? &f : child(f, name.toLatin1().constData());
        // The form is not shown here, and Qt works out a hidden window's layouts only when asked,
        // so they are settled before any place or size is read.
        layOutRows(f);
        if (geometry.x() >= 0) // -1: placed by its layout
            QCOMPARE(placeOf(*w, f), geometry.topLeft());
        // A width of -1 leaves out the whole size, the height of 0 in such rows included. {24, 32,
        // -1, 0} checks only that the control starts at 24, 32, while {-1, -1, -1, 0} checks
        // neither place nor size.
        if (geometry.width() >= 0)
            QCOMPARE(w->size(), geometry.size());
        // isNull(), not isEmpty(): QString() skips the check, whereas an empty caption is still a
        // value to compare.
        if (!caption.isNull())
            QCOMPARE(captionOf(w), caption);
        if (wrappedLabels.contains(name))
            QVERIFY(qobject_cast<QLabel*>(w)->wordWrap());
        QCOMPARE(w->font().pixelSize(), fontPx ? fontPx : 11);
        if (background.isValid()) {
            QCOMPARE(w->palette().color(QPalette::Window), background);
            // A palette colour alone is not painted behind a child widget; Qt fills it in only
            // with autoFillBackground, so both are needed for the colour to be seen.
            QVERIFY(w->autoFillBackground());
        }
        if (text.isValid())
            QCOMPARE(w->palette().color(QPalette::WindowText), text);
    }

private slots:
    // The two side panels are one arrangement repeated 192 pixels lower: 8 becomes 200 for the
    // panel and 56 becomes 248 for the group box. Both end at the client area's right edge, 416 +
    // 105 = 521. The displays' places count from their group box, where 2 + 77 = 79 stays inside
    // the width of 81 and 15 + 72 = 87 inside the height of 89.
    void mainWindow_data() {
        columns();
        const auto M = Window::Main;
        row(M, "hitPanel", {416, 200, 105, 177}, "", 0, skyBlue);
        row(M, "timePanel", {416, 8, 105, 177}, "", 0, skyBlue);
        row(M, "timeBox", {432, 56, 81, 89}, "Hátralevő idő", 0, inactiveCaptionGradient);
        row(M, "timeDisplay", {2, 15, 77, 72}, "60", 32);
        row(M, "hitBox", {432, 248, 81, 89}, "Találatok", 0, inactiveCaptionGradient);
        row(M, "hitDisplay", {2, 15, 77, 72}, "0", 32);
        row(M, "board", {0, 0, 400, 400}, "", 0, skyBlue);
        row(M, "pauseLabel", {152, 160, 108, 37}, "PAUSE", 32, skyBlue, red);
        row(M, "target", {200, 100, 40, 30}, "Bal", 0); // as start-up placed it
        row(M, "clientArea", {0, 0, 521, 400}, QString(), 0, skyBlue);
    }
    void mainWindow() { check(); }

    // These are the values before showFigures() has been called, which is why the figures read
    // "0". The unit stands at 200 only in that state; once a figure has been shown it moves, to
    // 203 for 0.1, as reflexFigureAndUnit checks.
    void timeUpDialog_data() {
        columns();
        const auto T = Window::TimeUp;
        row(T, "TimeUpDialog", {181, 151, 281, 225}, "Lejárt az idő!", 0);
        row(T, "backPanel", {0, 0, 281, 225}, "", 0, buttonFace());
        row(T, "gameTimeLabel", {24, 32, -1, 0}, "Idő:", 16);
        row(T, "gameTimeFigure", {176, 32, -1, 0}, "0", 16);
        row(T, "hitsLabel", {24, 56, -1, 0}, "Találatok Száma:", 16);
        row(T, "hitsFigure", {176, 56, -1, 0}, "0", 16);
        row(T, "reflexLabel", {24, 80, -1, 0}, "Reflex:", 16);
        row(T, "reflexFigure", {176, 80, -1, 0}, "0", 16);
        row(T, "reflexUnitLabel", {200, 80, -1, 0}, "Gomb/sec", 16);
        row(T, "newGameButton", {32, 160, 75, 25}, "Új játék", 0);
        row(T, "exitButton", {152, 160, 75, 25}, "Kilépés", 0);
    }
    void timeUpDialog() { check(); }

    void settingsDialog_data() {
        columns();
        const auto S = Window::Settings;
        row(S, "SettingsDialog", {249, 213, 273, 209}, "Beállítások", 0);
        row(S, "backPanel", {0, 0, 273, 209}, "", 0, buttonFace());
        row(S, "buttonCountGroup", {65, 25, 145, 49}, "Nyomógombok száma", 0);
        row(S, "oneButtonMode", {-1, -1, -1, 0}, "1", 0);
        row(S, "twoButtonMode", {-1, -1, -1, 0}, "2", 0);
        row(S, "gameTimeLabel", {25, 105, -1, 0}, "Játékidő:", 16);
        row(S, "gameTimeField", {105, 105, 65, 22}, QString(), 0);
        row(S, "gameTimeRangeLabel", {185, 105, -1, 0}, "(10 - 600 sec)", 13);
        row(S, "okButton", {96, 176, 75, 25}, "OK", 0);
    }
    void settingsDialog() { check(); }

    // One sentence runs over two labels: rulesLabel ends with "valamint az" and rulesEndLabel goes
    // on with "időt is". Change the wording of one only together with the other. Their boxes share
    // a pixel row, as 96 + 65 = 161 and the second begins at 160.
    void rulesDialog_data() {
        columns();
        const auto R = Window::Rules;
        row(R, "RulesDialog", {193, 114, 329, 289}, "Játékszabályok", 0);
        row(R, "backPanel", {0, 0, 329, 289}, "", 0, skyBlue);
        row(R, "titleLabel", {104, 24, -1, 0}, "Játékszabályok", 0);
        row(R, "introLabel", {40, 48, 257, 41},
            "Ez a játék eredetileg gyerekeknek készült az egérkezelsé gyakorlására, de ajánlott a kezdő "
            "felhasználóknak minden korosztályból.",
            10);
        row(R, "rulesLabel", {40, 96, 257, 65},
            "A játék szabályai egyszerűek. Csupán rá kell kattintani a gombra azzal az egérgombbal, ami rá "
            "van "
            "írva a gombra (pl.: \"Bal\" feliratú gombra az egér balgombjával). A Beállítások menüpontban be "
            "lehet állítani hány gombbal játsszál (1 vagy 2), valamint az",
            10);
        row(R, "rulesEndLabel", {40, 160, 257, 17}, "időt is, hány másodpercig akarsz játszani.", 10);
        row(R, "wishLabel", {40, 184, 257, 17}, "Kellemes időtöltést és játékot kíván:", 10);
        row(R, "signatureLabel", {208, 200, 57, 17}, "A fejlesztő", 10);
        row(R, "okButton", {120, 240, 75, 25}, "OK", 0);
    }
    void rulesDialog() { check(); }

    // The logo's 57 by 57 is two pixels more each way than the pixmap of 55 by 55 that
    // tst_infodialogs expects. The version is a literal here, whereas that test takes it from
    // PIROLDA_VERSION, so a new version number means changing this row as well.
    void aboutDialog_data() {
        columns();
        const auto A = Window::About;
        row(A, "AboutDialog", {250, 176, 249, 201}, "Névjegy", 0);
        row(A, "backPanel", {0, 0, 249, 201}, "", 0, buttonFace());
        row(A, "logo", {1, 1, 57, 57}, QString(), 0);
        row(A, "titleLabel", {73, 1, -1, 0}, "Zuborka játék", 19);
        row(A, "versionLabel", {121, 25, -1, 0}, "V1.0", 19);
        row(A, "authorLabel", {1, 81, -1, 0}, "Írta: a Zuborka csapat", 0);
        row(A, "dateLabel", {1, 105, -1, 0}, "2004. Október", 0);
        row(A, "buttonPanel", {0, 160, 249, 41}, "Panel1", 0, buttonFace());
        row(A, "okButton", {88, 168, 75, 25}, "OK", 0);
    }
    void aboutDialog() { check(); }

    // Each window's frame: where it first opens, its fixed size, and the
    // buttons its title bar offers.
    void windowFrames_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size"); // of the client area
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<bool>("close");
        QTest::newRow("main window") << Window::Main << QPoint(144, 102) << QSize(521, 400) << true << true;
        QTest::newRow("time-up") << Window::TimeUp << QPoint(181, 151) << QSize(281, 225) << false << false;
        QTest::newRow("settings") << Window::Settings << QPoint(249, 213) << QSize(273, 209) << false
                                  << false;
        QTest::newRow("rules") << Window::Rules << QPoint(193, 114) << QSize(329, 289) << false << false;
        QTest::newRow("about") << Window::About << QPoint(250, 176) << QSize(249, 201) << false << false;
    }
    // Shows the window for real, unlike check(), because its position and its native window's
    // flags count only once it is on screen; windowHandle() is null until the native window
    // exists.
    void windowFrames() {
        QFETCH(Window, window);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        QFETCH(bool, minimize);
        QFETCH(bool, close);
        ProgramFixture p;
        QWidget& f = p.form(window);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.pos(), place);
        if (auto* main = qobject_cast<QMainWindow*>(&f)) {
            QCOMPARE(main->centralWidget()->size(), size);
            QCOMPARE(main->centralWidget()->y(), main->menuBar()->height()); // below the menu bar
            // The menu bar keeps the desktop's menu font; the 11 pixels are the client area's.
            QCOMPARE(main->menuBar()->font(), QApplication::font(main->menuBar()));
        } else {
            QCOMPARE(f.size(), size);
        }
        QCOMPARE(f.minimumSize(), f.maximumSize()); // cannot be resized
        // As the widget asks, and as its window hands it to the window system.
        for (const Qt::WindowFlags flags : {f.windowFlags(), f.windowHandle()->flags()}) {
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimize);
            QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), close);
            QCOMPARE(bool(flags & Qt::WindowSystemMenuHint), close);
        }
        f.hide();
    }

    // No text may touch or overlap another, with the widest figures the game
    // can show, in Hungarian and in every translation: on one row at least a space
    // apart, inside the window, and a wrapped text whole in its box.
    void noTextTouchesAnother_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("gameTime");
        QTest::addColumn<int>("hits");
        for (const char* language : {"hu", "en", "de", "fr", "es"}) {
            const auto row = [language](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", language, name) << QString::fromLatin1(language);
            };
            row("main window") << Window::Main << 0 << 0;
            // -1 means that showFigures() is not called, so the figures stay as built. The tags
            // below name the reflex figure, hits divided by seconds: 80 / 10 is 8.0 and 99999 / 1
            // is 99999.0. The row with 600 and 99999 makes the time and the hits wide together.
            row("time-up, as it starts") << Window::TimeUp << -1 << 0;
            row("time-up, 8.0") << Window::TimeUp << 10 << 80;
            row("time-up, 600 sec, 99999 db") << Window::TimeUp << 600 << 99999;
            row("time-up, 600.0") << Window::TimeUp << 1 << 600;
            row("time-up, 99999.0") << Window::TimeUp << 1 << 99999;
            row("settings") << Window::Settings << 0 << 0;
            row("rules") << Window::Rules << 0 << 0;
            row("about") << Window::About << 0 << 0;
        }
    }
    void noTextTouchesAnother() {
        QFETCH(QString, language);
        QFETCH(Window, window);
        QFETCH(int, gameTime);
        QFETCH(int, hits);
        const app::Translations translations({language});
        translations.install();
        // The default locale is for the whole process and is taken up by QLocale objects made
        // without a name, so it is set before the forms are built and put back to C at the end.
        QLocale::setDefault(QLocale(language));
        ProgramFixture p;
        if (gameTime >= 0)
            p.timeUp.showFigures(gameTime, hits);
        QWidget& f = p.form(window);
        layOutRows(f);
        for (QLabel* label : f.findChildren<QLabel*>()) {
            // isHidden() and not isVisible(): the form is not shown, so isVisible() would be false
            // for every label and nothing would be checked. For a child widget isHidden() is true
            // only if it was hidden explicitly, as the pause label is. findChildren() also goes
            // into dialogs that are children of this window, hence the test of window().
            if (label->window() != &f || label->isHidden() || label->text().isEmpty())
                continue;
            // A fixed box that wraps its text: the lines it fills.
            QRect text = label->geometry();
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(text.width());
                QVERIFY2(needed <= text.height(),
                         qPrintable(label->objectName() + " \"" + label->text() + "\" is cut at the bottom"));
                text.setHeight(needed);
            }
            const QWidget* parent = label->parentWidget();
            QVERIFY2(parent->rect().contains(text), qPrintable(label->objectName() + " leaves its parent"));
            const int space = label->fontMetrics().horizontalAdvance(u' ');
            for (QObject* o : parent->children()) {
                auto* other = qobject_cast<QWidget*>(o);
                if (!other || other == label || other->isHidden() || other->geometry().contains(text))
                    continue; // a panel the label lies on is its background, not a neighbour
                QRect near = other->geometry();
                // A neighbour that wraps is cut down to its filled lines too. By its box alone,
                // rulesLabel would reach to 96 + 65 = 161 and count as sharing a row with
                // rulesEndLabel at 160, even if its text ends higher.
                if (auto* wrapped = qobject_cast<QLabel*>(other); wrapped && wrapped->wordWrap())
                    near.setHeight(std::min(near.height(), wrapped->heightForWidth(near.width())));
                const bool sameRow = near.top() <= text.bottom() && text.top() <= near.bottom();
                // QRect's right() is the last pixel inside, hence the + 1. A text at 24 with a
                // width of 100 has right() = 123; with a space of 4 pixels its neighbour on the
                // right may begin at 128 and no sooner.
                const bool apart =
                    near.left() >= text.right() + 1 + space || text.left() >= near.right() + 1 + space;
                QVERIFY2(!sameRow || apart, qPrintable(label->objectName() + " \"" + label->text() +
                                                       "\" touches " + other->objectName()));
            }
        }
        QLocale::setDefault(QLocale::c());
    }

    // The reflex figure shows its whole text with a space before its unit;
    // a figure too wide for its slot moves both left, and a narrow figure
    // after a wide one, as in the next game, goes back to its own place.
    void reflexFigureAndUnit_data() {
        QTest::addColumn<QList<int>>("earlier"); // game times and hits shown before
        QTest::addColumn<int>("gameTime");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("figureLeft");
        QTest::addColumn<int>("unitLeft");
        // The figure is hits over seconds to one decimal: 5 / 60 = 0.083 shows as 0.1 and 1000 / 6
        // = 166.67 as 166.7. The narrow figure keeps its left edge at 176 with the unit at 203;
        // with the wider ones the unit stands at 204 and the figure's left edge moves out to 160
        // or 142.
        QTest::newRow("0.1") << QList<int>{} << 60 << 5 << 176 << 203;
        QTest::newRow("166.7") << QList<int>{} << 6 << 1000 << 160 << 204;
        QTest::newRow("99999.0") << QList<int>{} << 1 << 99999 << 142 << 204;
        QTest::newRow("0.1 after 99999.0") << QList<int>{1, 99999} << 60 << 5 << 176 << 203;
        QTest::newRow("166.7 after 0.1") << QList<int>{60, 5} << 6 << 1000 << 160 << 204;
    }
    void reflexFigureAndUnit() {
        QFETCH(QList<int>, earlier);
        QFETCH(int, gameTime);
        QFETCH(int, hits);
        QFETCH(int, figureLeft);
        QFETCH(int, unitLeft);
        QLocale::setDefault(QLocale::c());
        ProgramFixture p;
        auto* figure = child<QLabel>(p.timeUp, "reflexFigure");
        auto* unit = child<QLabel>(p.timeUp, "reflexUnitLabel");
        // Takes the flat list in pairs: {1, 99999} gives one pass, an empty list none. Each
        // earlier figure is laid out too, so that its places are really in force before the next
        // one comes.
        for (qsizetype i = 0; i + 1 < earlier.size(); i += 2) {
            p.timeUp.showFigures(earlier[i], earlier[i + 1]);
            layOutRows(p.timeUp);
        }
        p.timeUp.showFigures(gameTime, hits);
        layOutRows(p.timeUp);
        QVERIFY2(
            figure->width() >= figure->fontMetrics().horizontalAdvance(figure->text()),
            qPrintable(QStringLiteral("\"%1\" is cut to %2 px").arg(figure->text()).arg(figure->width())));
        QCOMPARE(placeOf(*figure, p.timeUp).x(), figureLeft);
        QCOMPARE(placeOf(*unit, p.timeUp).x(), unitLeft);
    }

    // The captions of the controls of fixed size fit them whole: the target's
    // words in its 40 × 30, the buttons' and the group boxes' captions.
    void captionsFitTheirControls_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Window>("window");
        for (const char* language : {"hu", "en", "de", "fr", "es"}) {
            QTest::addRow("%s, main window", language) << QString::fromLatin1(language) << Window::Main;
            QTest::addRow("%s, time-up", language) << QString::fromLatin1(language) << Window::TimeUp;
            QTest::addRow("%s, settings", language) << QString::fromLatin1(language) << Window::Settings;
            QTest::addRow("%s, rules", language) << QString::fromLatin1(language) << Window::Rules;
            QTest::addRow("%s, about", language) << QString::fromLatin1(language) << Window::About;
        }
    }
    void captionsFitTheirControls() {
        QFETCH(QString, language);
        QFETCH(Window, window);
        const app::Translations translations({language});
        translations.install();
        ProgramFixture p(30); // the first word is the left one
        QWidget& f = p.form(window);
        // Takes the '&' out before measuring, since it marks the access key and takes no room on
        // screen. QVERIFY2 returns from the lambda only, so after a failure the controls that
        // follow are still measured and one run reports them.
        const auto fits = [](QWidget* control, const QString& caption, int room) {
            const int width = control->fontMetrics().horizontalAdvance(QString(caption).remove(u'&'));
            QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 \"%2\" needs %3 px of %4")
                                                   .arg(control->objectName(), caption)
                                                   .arg(width)
                                                   .arg(room)));
        };
        for (auto* button : f.findChildren<QPushButton*>()) {
            // A frame of 4 px a side, the icon and the space after it.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            // With an icon of 16 pixels, a button of 75 keeps 75 - 8 - (16 + 4) = 47 for its text;
            // without one, 67.
            fits(button, button->text(), button->width() - 8 - icon);
        }
        for (auto* box : f.findChildren<QGroupBox*>())
            fits(box, box->title(), box->width() - 4);
        if (window != Window::Main)
            return;
        widgets::ReleaseButton* target = p.target();
        QCOMPARE(target->size(), QSize(40, 30));
        QVERIFY(target->fontMetrics().height() <= 30 - 4);
        // Looked up only after the translator is installed. Just the first word is on the button
        // now; the other two come up during play, so they are measured against the same 40 - 4 =
        // 36 pixels without being shown.
        const std::array words{QCoreApplication::translate("Target", "Bal"),
                               QCoreApplication::translate("Target", "Jobb"),
                               QCoreApplication::translate("Target", "Pause")};
        QCOMPARE(target->caption(), words[0]);
        for (const QString& word : words)
            fits(target, word, 40 - 4);
    }
};

PIROLDA_FORMS_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
