// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace widgets {

// The application object: Qt's own, and the default error box for an error
// that escapes an event handler, after which the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    static Application* instance();

    bool notify(QObject* receiver, QEvent* event) override;

    // The message of the default error box: a full stop is added when the last
    // character sorts after the full stop, as a letter or a digit does.
    [[nodiscard]] static QString errorBoxText(const QString& message);
    void showError(const QString& message);

    // The title of the error box: the executable's name before its first dot,
    // the first letter as it is and the rest in lower case.
    [[nodiscard]] static QString title();
    // The same for any executable path; empty when the name has nothing before its first dot.
    [[nodiscard]] static QString titleFor(const QString& executablePath);

signals:
    // For tests and tools: an error box is about to show.
    void errorShown(const QString& text);
};

} // namespace widgets
