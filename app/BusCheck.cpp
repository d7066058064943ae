// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/BusCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace app {

using Clock = std::chrono::steady_clock;

struct BusCheck::State {
    std::mutex mutex;
    std::condition_variable changed;
    Silent askingNow = Silent::SessionBus;
    bool sessionBusSettled = false; // it greeted back, or failed at once as Qt will
    bool finished = false;
    Silent found = Silent::Nothing; // once finished: the service that let a question time out
    bool askedAccessibility = false;
    bool accessibilityOff = false; // the desktop has it off, and nothing forces it on
    bool abandoned = false;        // the program went on without the answers
};

namespace {

// Where a left-out bus is pointed: a path that fails at once, saying why.
constexpr char NoBus[] = "unix:path=/nonexistent/left-out-by-pirolda";

struct Inputs {
    QByteArray sessionAddress;
    QByteArray accessibilityAddress; // AT_SPI_BUS_ADDRESS, which Qt follows without asking the session bus
    bool alwaysOn = false;           // QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    Clock::time_point deadline;
};

// Where the bus library looks when no address is named.
QByteArray sessionAddress() {
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString userBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1String("/bus");
    if (address.isEmpty() && qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && QFileInfo::exists(userBus)) {
        char* escaped = dbus_address_escape_value(userBus.toLocal8Bit().constData());
        address = QByteArray("unix:path=") + escaped;
        dbus_free(escaped);
    }
    return address;
}

struct Connection {
    DBusConnection* bus = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (bus) {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
    }
};

struct Message {
    DBusMessage* message = nullptr;
    explicit Message(DBusMessage* m) : message(m) {}
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    ~Message() {
        if (message)
            dbus_message_unref(message);
    }
};

// How one question went.
enum class Answer { Answered, Failed, Silent };

class Asker {
public:
    explicit Asker(Clock::time_point deadline) : deadline_(deadline) {}

    // Opens a bus and greets it, as Qt's bus library would.
    Answer open(Connection& connection, const QByteArray& address) {
        DBusError error;
        dbus_error_init(&error);
        connection.bus = dbus_connection_open_private(address.constData(), &error);
        dbus_error_free(&error);
        if (!connection.bus)
            return Answer::Failed;
        dbus_connection_set_exit_on_disconnect(connection.bus, FALSE);
        return call(connection, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello").answer;
    }

    struct Reply {
        Answer answer = Answer::Failed;
        std::unique_ptr<Message> message;
    };

    Reply call(Connection& connection, const char* destination, const char* path, const char* interface,
               const char* member, const char* argument = nullptr, const char* secondArgument = nullptr) {
        Message call(dbus_message_new_method_call(destination, path, interface, member));
        if (!call.message)
            return {};
        if (argument)
            dbus_message_append_args(call.message, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
        if (secondArgument)
            dbus_message_append_args(call.message, DBUS_TYPE_STRING, &secondArgument, DBUS_TYPE_INVALID);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(
            connection.bus, call.message, int(std::clamp<std::int64_t>(left, 1, 60000)), &error);
        // The library says the same of a silence and of a bus that hung up.
        const bool silent = !reply && dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) &&
                            dbus_connection_get_is_connected(connection.bus);
        dbus_error_free(&error);
        if (!reply)
            return {silent ? Answer::Silent : Answer::Failed, nullptr};
        return {Answer::Answered, std::make_unique<Message>(reply)};
    }

private:
    Clock::time_point deadline_;
};

bool boolIn(DBusMessageIter* value) {
    DBusMessageIter inner;
    if (dbus_message_iter_get_arg_type(value) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(value, &inner);
        value = &inner;
    }
    if (dbus_message_iter_get_arg_type(value) != DBUS_TYPE_BOOLEAN)
        return false;
    dbus_bool_t result = FALSE;
    dbus_message_iter_get_basic(value, &result);
    return result;
}

bool firstBool(const Message& reply) {
    DBusMessageIter it;
    return dbus_message_iter_init(reply.message, &it) && boolIn(&it);
}

QByteArray firstString(const Message& reply) {
    DBusMessageIter it;
    if (!dbus_message_iter_init(reply.message, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
        return {};
    const char* text = nullptr;
    dbus_message_iter_get_basic(&it, &text);
    return QByteArray(text);
}

// Whether org.a11y.Status (properties as a{sv}) says accessibility is on, as Qt reads it.
bool statusOn(const Message& reply) {
    DBusMessageIter it, entries;
    if (!dbus_message_iter_init(reply.message, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
        return false;
    bool on = false;
    for (dbus_message_iter_recurse(&it, &entries);
         dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
            return false;
        const char* name = nullptr;
        dbus_message_iter_get_basic(&entry, &name);
        dbus_message_iter_next(&entry);
        if (qstrcmp(name, "IsEnabled") == 0 || qstrcmp(name, "ScreenReaderEnabled") == 0)
            on = on || boolIn(&entry);
    }
    return on;
}

class Worker {
public:
    Worker(std::shared_ptr<BusCheck::State> state, Inputs inputs)
        : state_(std::move(state)), inputs_(std::move(inputs)), asker_(inputs_.deadline) {}

    void run() {
        const BusCheck::Silent found = askAll();
        const std::lock_guard lock(state_->mutex);
        state_->found = found;
        state_->finished = true;
        state_->changed.notify_all();
    }

private:
    // False once the program has gone on without us.
    bool nowAsking(BusCheck::Silent service) {
        const std::lock_guard lock(state_->mutex);
        state_->askingNow = service;
        return !state_->abandoned;
    }
    void settleSessionBus() {
        const std::lock_guard lock(state_->mutex);
        state_->sessionBusSettled = true;
        state_->changed.notify_all();
    }

    // The service that stayed silent, or Nothing when each answered or failed
    // at once, as Qt's calls would.
    BusCheck::Silent askAll() {
        using Silent = BusCheck::Silent;
        constexpr Silent done = Silent::Nothing;
        Connection session;
        Answer greeting = Answer::Failed;
        if (!inputs_.sessionAddress.isEmpty())
            greeting = asker_.open(session, inputs_.sessionAddress);
        if (greeting == Answer::Silent)
            return Silent::SessionBus;
        settleSessionBus();
        const bool sessionAnswered = greeting == Answer::Answered;

        QByteArray address = inputs_.accessibilityAddress;
        if (address.isEmpty()) {
            if (!sessionAnswered || !nowAsking(Silent::BusLauncher))
                return done;
            const auto launcher = asker_.call(session, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                              "NameHasOwner", "org.a11y.Bus");
            if (launcher.answer == Answer::Silent)
                return Silent::BusLauncher;
            if (launcher.answer != Answer::Answered || !firstBool(*launcher.message))
                return done; // no launcher: Qt waits for none, and takes one that comes later
            if (!inputs_.alwaysOn) {
                const auto status = asker_.call(session, "org.a11y.Bus", "/org/a11y/bus",
                                                DBUS_INTERFACE_PROPERTIES, "GetAll", "org.a11y.Status");
                if (status.answer == Answer::Silent)
                    return Silent::BusLauncher;
                if (status.answer != Answer::Answered || !statusOn(*status.message)) {
                    const std::lock_guard lock(state_->mutex);
                    state_->accessibilityOff = true;
                    return done;
                }
            }
            {
                const std::lock_guard lock(state_->mutex);
                state_->askedAccessibility = true;
            }
            const auto reply =
                asker_.call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
            if (reply.answer != Answer::Answered)
                return reply.answer == Answer::Silent ? Silent::BusLauncher : done;
            address = firstString(*reply.message);
            if (address.isEmpty())
                return done;
        } else {
            const std::lock_guard lock(state_->mutex);
            state_->askedAccessibility = true;
        }

        Connection accessibility;
        if (!nowAsking(Silent::AccessibilityBus))
            return done;
        if (const Answer greeted = asker_.open(accessibility, address); greeted != Answer::Answered)
            return greeted == Answer::Silent ? Silent::AccessibilityBus : done;
        if (!nowAsking(Silent::Registry))
            return done;
        // Qt embeds itself in the registry and waits for the answer; a ping
        // wakes the registry the same way, and is answered as soon.
        const auto ping =
            asker_.call(accessibility, "org.a11y.atspi.Registry", "/", "org.freedesktop.DBus.Peer", "Ping");
        return ping.answer == Answer::Silent ? Silent::Registry : done;
    }

    std::shared_ptr<BusCheck::State> state_;
    Inputs inputs_;
    Asker asker_;
};

} // namespace

BusCheck::BusCheck(std::chrono::milliseconds patience)
    : state_(std::make_shared<State>()), patience_(patience), deadline_(Clock::now() + patience) {
    dbus_threads_init_default();
    Inputs inputs{sessionAddress(), qgetenv("AT_SPI_BUS_ADDRESS"),
                  qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), deadline_};
    // Detached: a connection that hangs in the kernel must not hold the program.
    std::thread([worker = std::make_shared<Worker>(state_, std::move(inputs))] { worker->run(); }).detach();
}

BusCheck::~BusCheck() {
    const std::lock_guard lock(state_->mutex);
    state_->abandoned = true;
}

void BusCheck::settleSessionBus() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_until(lock, deadline_,
                               [this] { return state_->sessionBusSettled || state_->finished; });
    if (state_->sessionBusSettled || (state_->finished && state_->found == Silent::Nothing))
        return;
    state_->abandoned = true;
    silent_ = Silent::SessionBus;
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
    // Named by hand, the accessibility bus would be joined without the session bus: its answer is not known
    // either.
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
        qputenv("AT_SPI_BUS_ADDRESS", NoBus);
}

void BusCheck::settleAccessibility() {
    if (silent_ != Silent::Nothing)
        return;
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_until(lock, deadline_, [this] { return state_->finished; });
    if (state_->finished && state_->found == Silent::Nothing) {
        // Qt's bridge on X joins the bus the launcher names on the root
        // window whatever the desktop's status says, and would wait on its
        // registry: with accessibility off there is nothing to join.
        if (state_->accessibilityOff)
            qputenv("AT_SPI_BUS_ADDRESS", NoBus);
        return;
    }
    state_->abandoned = true;
    silent_ = state_->finished ? state_->found : state_->askingNow;
    // Qt's bridge joins the bus named here instead of asking the session bus,
    // and with none to join it stays off.
    qputenv("AT_SPI_BUS_ADDRESS", NoBus);
}

bool BusCheck::askedAccessibility() const {
    const std::lock_guard lock(state_->mutex);
    return state_->askedAccessibility;
}

const char* BusCheck::leftOutText() const {
    switch (silent_) {
    case Silent::Nothing:
        return nullptr;
    case Silent::SessionBus:
        return QT_TRANSLATE_NOOP("BusCheck",
                                 "A munkamenet-busz %1 másodperc alatt sem válaszolt: a játék nélküle "
                                 "indul, képernyőolvasó nélkül.");
    case Silent::BusLauncher:
        return QT_TRANSLATE_NOOP("BusCheck", "Az akadálymentesítési busz indítója %1 másodperc alatt sem "
                                             "válaszolt: a játék képernyőolvasó nélkül indul.");
    case Silent::AccessibilityBus:
        return QT_TRANSLATE_NOOP("BusCheck",
                                 "Az akadálymentesítési busz %1 másodperc alatt sem válaszolt: a játék "
                                 "képernyőolvasó nélkül indul.");
    case Silent::Registry:
        return QT_TRANSLATE_NOOP("BusCheck",
                                 "Az akadálymentesítési regiszter %1 másodperc alatt sem válaszolt: a "
                                 "játék képernyőolvasó nélkül indul.");
    }
    return nullptr;
}

} // namespace app
