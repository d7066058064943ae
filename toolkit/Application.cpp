#include "toolkit/Application.h"

#include "toolkit/SpeedButton.h"

#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>

#include <exception>

namespace toolkit {

namespace {

QWidget* widgetUnder(QObject* receiver, QPointF globalPos) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return nullptr;
    QWidget* top = widget->window();
    const QPoint local = top->mapFromGlobal(globalPos).toPoint();
    if (!top->rect().contains(local))
        return nullptr;
    QWidget* child = top->childAt(local);
    return child ? child : top;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application* Application::instance() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        // Each mouse event reaches the QWindow first and then the widget; only
        // the widget's delivery counts.
        switch (receiver->isWidgetType() ? event->type() : QEvent::None) {
        case QEvent::MouseButtonPress:
            notePress(receiver, static_cast<QMouseEvent&>(*event));
            break;
        case QEvent::MouseButtonRelease:
            routeRelease(receiver, static_cast<QMouseEvent&>(*event));
            break;
        case QEvent::WindowBlocked:
            // The backstop for a modal window opened without execModal.
            if (mouseHolder_ && mouseHolder_->window() == receiver)
                endMouseHold();
            break;
        default:
            break;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("Ismeretlen hiba"));
    }
    return false;
}

void Application::notePress(QObject* receiver, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || mouseHolder_)
        return;
    mouseHolder_ = widgetUnder(receiver, event.globalPosition());
}

void Application::routeRelease(QObject* receiver, const QMouseEvent& event) {
    QPointer<QWidget> destination =
        mouseHolder_ ? mouseHolder_.data() : widgetUnder(receiver, event.globalPosition());
    if (event.button() == Qt::LeftButton)
        mouseHolder_.clear();
    if (auto* button = qobject_cast<SpeedButton*>(destination.data()))
        button->deliverMouseUp(event.button());
}

void Application::endMouseHold() {
    const QPointer<QWidget> holder = mouseHolder_;
    mouseHolder_.clear();
    if (auto* button = qobject_cast<SpeedButton*>(holder.data()))
        button->deliverMouseUp(Qt::LeftButton);
}

QString Application::errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString Application::title() {
    QString name = QFileInfo(applicationFilePath()).fileName();
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return applicationName();
    return name.left(1) + name.mid(1).toLower();
}

void Application::showError(const QString& message) {
    const QString text = errorBoxText(message);
    emit errorShown(text);
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok);
    execModal(box);
}

int execModal(QDialog& dialog) {
    if (auto* app = Application::instance())
        app->endMouseHold();
    return dialog.exec();
}

} // namespace toolkit
