// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Application.h"

#include "widgets/ReleaseRouting.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>

#include <exception>

namespace widgets {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
// Qt's AT-SPI bridge (6.4 to 6.11, the newest tried) warns on standard error of
// every method a client asks that it does not implement, and libatspi 2.62
// asks each program for GetApplicationBusAddress as it connects: a line for
// every screen reader or tool that starts, about nothing a player can mend.
// QT_LOGGING_RULES, where set, still decides.
QLoggingCategory::CategoryFilter qtCategoryFilter = nullptr;
void quietAtSpiBridge(QLoggingCategory* category) {
    // Unset while installFilter() applies this to the categories made before it.
    if (qtCategoryFilter != nullptr)
        qtCategoryFilter(category);
    if (qstrcmp(category->categoryName(), "qt.accessibility.atspi") == 0)
        category->setEnabled(QtWarningMsg, false);
}
#endif

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
#if QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
    static bool quieted = false;
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES") && !quieted) {
        quieted = true;
        qtCategoryFilter = QLoggingCategory::installFilter(quietAtSpiBridge);
    }
#endif
}

Application* Application::instance() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

// The default error box: an error that escapes an event handler of any window
// is caught here, where every event passes, shown, and the program goes on.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        //: The error box's message for an error that carries no text of its own.
        showError(QCoreApplication::translate("ErrorBox", "Ismeretlen hiba"));
    }
    return false;
}

QString Application::errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString Application::titleFor(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString Application::title() {
    const QString name = titleFor(applicationFilePath());
    return name.isEmpty() ? applicationName() : name;
}

void Application::showError(const QString& message) {
    const QString text = errorBoxText(message);
    emit errorShown(text);
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok);
    execModal(box);
}

} // namespace widgets
