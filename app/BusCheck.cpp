// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/BusCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <sys/stat.h>
#include <unistd.h>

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
    Silent found = Silent::Nothing; // once finished: the bus or service that failed to answer
    bool accessibilityOn = false;   // once finished: Qt's bridge has an accessibility bus to join
    bool askedAccessibility = false;
    bool abandoned = false; // the program went on without the answers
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

// The session bus as the bus library finds it: the variable, else the login
// session's bus (a socket of this account in XDG_RUNTIME_DIR), else one it
// starts through X11. The library keeps the first answer for the process, so
// the check reads the same places rather than asking it, and Qt still gets
// what the check decides. Empty when the library would start a bus.
QByteArray sessionAddress() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return {};
    const QByteArray userBus = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    struct stat info {};
    if (::stat(userBus.constData(), &info) != 0 || info.st_uid != ::getuid() || !S_ISSOCK(info.st_mode))
        return {};
    char* escaped = dbus_address_escape_value(userBus.constData());
    QByteArray address = QByteArray("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

// Qt sends each bus up to this many messages before its last wait on it as
// the first window is built; a bus that hangs up on a connection before that
// many would leave Qt waiting for ever, so the check's own conversation is
// made at least as long. Counted on Qt 6.4 (on the session bus: Hello, two
// match rules, NameHasOwner, GetNameOwner, two property reads; on the
// accessibility bus: Hello, the registered events, four match rules,
// GetNameOwner, Embed) and on Qt 6.8, whose session-bus conversation has one
// more (the status's change signal is watched).
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr int QtQuestions = 8;
#else
constexpr int QtQuestions = 9;
#endif

// From Qt 6.8 the bridge follows the desktop's accessibility status as it
// changes, unless AT_SPI_BUS_ADDRESS names a bus; it then also joins the bus
// the launcher names on X's root window whatever the status says. There the
// accessibility bus is checked even with the status off, and where it answers
// Qt's bridge decides for itself, so a screen reader started later is heard.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr bool QtFollowsStatus = true;
#else
constexpr bool QtFollowsStatus = false;
#endif

// The worker's own answers come this much before the program's deadline, so
// that its verdict, not the state it was in when the program stopped waiting,
// names whoever was silent.
constexpr std::chrono::milliseconds VerdictAhead{250};

struct Connection {
    DBusConnection* bus = nullptr;
    int sent = 0; // questions asked on it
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

struct Pending {
    DBusPendingCall* call = nullptr;
    Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() {
        if (call) {
            dbus_pending_call_cancel(call);
            dbus_pending_call_unref(call);
        }
    }
};

// How one question went: Failed is an error at once, as Qt's call would get;
// HungUp is a bus that closed the connection, which Qt's calls may wait on
// for ever.
enum class Answer { Answered, Failed, Silent, HungUp };

struct Question {
    const char* destination;
    const char* path;
    const char* interface;
    const char* member;
    const char* argument = nullptr;
    const char* secondArgument = nullptr;
};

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
        return ask(connection, {DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"}).answer;
    }

    struct Reply {
        Answer answer = Answer::Failed;
        std::unique_ptr<Message> message;
    };

    // A question the bus daemon answers itself.
    Reply ask(Connection& connection, const Question& question) {
        Pending pending;
        if (!send(connection, question, pending))
            return {hungUp(connection) ? Answer::HungUp : Answer::Failed, nullptr};
        return wait(connection, pending);
    }

    // A question for a service behind the daemon. The daemon is asked for its
    // id just before: a silence behind an answered id is the service's, and
    // reached() is then called; a silence before it is the daemon's.
    template <typename Reached>
    Reply askPast(Connection& connection, const Question& question, Reached reached) {
        Pending daemon, service;
        if (!send(connection, {DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetId"}, daemon) ||
            !send(connection, question, service))
            return {hungUp(connection) ? Answer::HungUp : Answer::Failed, nullptr};
        if (Reply id = wait(connection, daemon); id.answer != Answer::Answered)
            return id;
        reached();
        return wait(connection, service);
    }

    // Asks the daemon for its id until the connection has carried `count` questions.
    Answer lengthen(Connection& connection, int count) {
        while (connection.sent < count) {
            const Reply id =
                ask(connection, {DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetId"});
            if (id.answer != Answer::Answered)
                return id.answer;
        }
        return Answer::Answered;
    }

private:
    bool send(Connection& connection, const Question& question, Pending& pending) {
        Message call(dbus_message_new_method_call(question.destination, question.path, question.interface,
                                                  question.member));
        if (!call.message)
            return false;
        for (const char* argument : {question.argument, question.secondArgument}) {
            if (argument)
                dbus_message_append_args(call.message, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        ++connection.sent;
        return dbus_connection_send_with_reply(connection.bus, call.message, &pending.call,
                                               int(std::clamp<std::int64_t>(left, 1, 60000))) &&
               pending.call;
    }

    static bool hungUp(Connection& connection) { return !dbus_connection_get_is_connected(connection.bus); }

    static Reply wait(Connection& connection, Pending& pending) {
        dbus_pending_call_block(pending.call);
        auto reply = std::make_unique<Message>(dbus_pending_call_steal_reply(pending.call));
        if (reply->message && dbus_message_get_type(reply->message) == DBUS_MESSAGE_TYPE_METHOD_RETURN)
            return {Answer::Answered, std::move(reply)};
        // The library says the same of a silence and of a bus that hung up.
        if (hungUp(connection))
            return {Answer::HungUp, nullptr};
        const bool silent = reply->message && dbus_message_is_error(reply->message, DBUS_ERROR_NO_REPLY);
        return {silent ? Answer::Silent : Answer::Failed, nullptr};
    }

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
        state_->accessibilityOn = found == BusCheck::Silent::Nothing && accessibilityOn_;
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
    void noteAskedAccessibility() {
        const std::lock_guard lock(state_->mutex);
        state_->askedAccessibility = true;
    }

    // Who failed to answer a question to the session bus: the daemon, or
    // `service` behind it (Nothing where Qt would fail at once as well).
    static BusCheck::Silent onSessionBus(Answer answer, bool serviceReached, BusCheck::Silent service) {
        using Silent = BusCheck::Silent;
        switch (answer) {
        case Answer::Answered:
        case Answer::Failed:
            return Silent::Nothing;
        case Answer::HungUp:
            return Silent::SessionBusHungUp;
        case Answer::Silent:
            return serviceReached ? service : Silent::SessionBus;
        }
        return Silent::Nothing;
    }

    // The bus or service that failed to answer, or Nothing when each answered
    // or failed at once, as Qt's calls would; on Nothing, accessibilityOn_
    // says whether Qt's bridge has an accessibility bus to join.
    BusCheck::Silent askAll() {
        using Silent = BusCheck::Silent;
        constexpr Silent done = Silent::Nothing;
        Connection session;
        Answer greeting = Answer::Failed;
        if (!inputs_.sessionAddress.isEmpty())
            greeting = asker_.open(session, inputs_.sessionAddress);
        if (greeting == Answer::Silent)
            return Silent::SessionBus;
        if (greeting == Answer::HungUp)
            return Silent::SessionBusHungUp;
        // A daemon that greets and then goes silent (a desktop's bus stuck at a
        // login) is silent: a second question, answered by the daemon itself.
        if (greeting == Answer::Answered) {
            const auto id =
                asker_.ask(session, {DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetId"});
            if (id.answer == Answer::Silent)
                return Silent::SessionBus;
            if (id.answer == Answer::HungUp)
                return Silent::SessionBusHungUp;
        }
        settleSessionBus();
        const bool sessionAnswered = greeting == Answer::Answered;

        QByteArray address = inputs_.accessibilityAddress;
        if (address.isEmpty()) {
            if (!sessionAnswered || !nowAsking(Silent::SessionBus))
                return done;
            // Answered by the daemon itself.
            const auto launcher = asker_.ask(session, {DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                                       "NameHasOwner", "org.a11y.Bus"});
            if (launcher.answer != Answer::Answered)
                return onSessionBus(launcher.answer, false, Silent::BusLauncher);
            if (!firstBool(*launcher.message))
                return done; // no launcher: no accessibility bus for this run
            bool reached = false;
            const auto reach = [this, &reached] {
                nowAsking(Silent::BusLauncher);
                reached = true;
            };
            if (!inputs_.alwaysOn) {
                const auto status = asker_.askPast(
                    session,
                    {"org.a11y.Bus", "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "GetAll", "org.a11y.Status"},
                    reach);
                if (status.answer != Answer::Answered)
                    return onSessionBus(status.answer, reached, Silent::BusLauncher);
                if (!statusOn(*status.message) && !QtFollowsStatus)
                    return done; // the desktop has accessibility off
            }
            noteAskedAccessibility();
            if (!nowAsking(Silent::SessionBus))
                return done;
            reached = false;
            const auto reply = asker_.askPast(
                session, {"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"}, reach);
            if (reply.answer != Answer::Answered)
                return onSessionBus(reply.answer, reached, Silent::BusLauncher);
            address = firstString(*reply.message);
            if (address.isEmpty())
                return done;
            if (!nowAsking(Silent::SessionBus))
                return done;
            if (const Answer whole = asker_.lengthen(session, QtQuestions); whole != Answer::Answered)
                return onSessionBus(whole, false, Silent::BusLauncher);
        } else {
            noteAskedAccessibility();
        }

        Connection accessibility;
        if (!nowAsking(Silent::AccessibilityBus))
            return done;
        if (const Answer greeted = asker_.open(accessibility, address); greeted != Answer::Answered) {
            if (greeted == Answer::HungUp)
                return Silent::AccessibilityBusHungUp;
            return greeted == Answer::Silent ? Silent::AccessibilityBus : done;
        }
        // Qt embeds itself in the registry and waits for the answer; a ping
        // wakes the registry the same way, and is answered as soon.
        bool reached = false;
        const auto ping = asker_.askPast(
            accessibility, {"org.a11y.atspi.Registry", "/", "org.freedesktop.DBus.Peer", "Ping"},
            [this, &reached] {
                nowAsking(Silent::Registry);
                reached = true;
            });
        switch (ping.answer) {
        case Answer::Answered:
            if (!nowAsking(Silent::AccessibilityBus))
                return done;
            switch (asker_.lengthen(accessibility, QtQuestions)) {
            case Answer::Answered:
                accessibilityOn_ = true;
                return done;
            case Answer::Failed:
                return done;
            case Answer::HungUp:
                return Silent::AccessibilityBusHungUp;
            case Answer::Silent:
                return Silent::AccessibilityBus;
            }
            return done;
        case Answer::Failed:
            return done;
        case Answer::HungUp:
            return Silent::AccessibilityBusHungUp;
        case Answer::Silent:
            return reached ? Silent::Registry : Silent::AccessibilityBus;
        }
        return done;
    }

    std::shared_ptr<BusCheck::State> state_;
    Inputs inputs_;
    Asker asker_;
    bool accessibilityOn_ = false;
};

} // namespace

BusCheck::BusCheck(std::chrono::milliseconds patience)
    : state_(std::make_shared<State>()), patience_(patience), deadline_(Clock::now() + patience) {
    dbus_threads_init_default();
    Inputs inputs{sessionAddress(), qgetenv("AT_SPI_BUS_ADDRESS"),
                  qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                  deadline_ - std::min(VerdictAhead, patience / 10)};
    // A bus the library starts through X11 stays after the game: the game starts none.
    if (inputs.sessionAddress.isEmpty())
        leaveOutSessionBus();
    // GTK, which a desktop's platform theme starts inside the application
    // object, would load its own accessibility bridge and wait on the buses
    // on the user-interface thread; Qt's bridge is the one that serves the game.
    if (!qEnvironmentVariableIsSet("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", "1");
    // Detached: a connection that hangs in the kernel must not hold the program.
    std::thread([worker = std::make_shared<Worker>(state_, std::move(inputs))] { worker->run(); }).detach();
}

BusCheck::~BusCheck() {
    const std::lock_guard lock(state_->mutex);
    state_->abandoned = true;
}

void BusCheck::leaveOutSessionBus() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt's desktop themes then say twice that they found no bus, which the
    // game has already said or chose: as qt.qpa.theme.dbus up to 6.8, as
    // qt.qpa.theme.gnome in 6.11. QT_LOGGING_RULES still overrides this.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.theme.dbus.warning=false\n"
                                                    "qt.qpa.theme.gnome.warning=false"));
#endif
}

void BusCheck::leaveOut(Silent silent) {
    silent_ = silent;
    if (silent == Silent::SessionBus || silent == Silent::SessionBusHungUp)
        leaveOutSessionBus();
    // Qt's bridge joins the bus named here instead of asking the session bus,
    // and with none to join it stays off.
    qputenv("AT_SPI_BUS_ADDRESS", NoBus);
}

void BusCheck::settleSessionBus() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_until(lock, deadline_,
                               [this] { return state_->sessionBusSettled || state_->finished; });
    if (state_->finished &&
        (state_->found == Silent::SessionBus || state_->found == Silent::SessionBusHungUp))
        leaveOut(state_->found);
    else if (!state_->sessionBusSettled && !state_->finished) {
        state_->abandoned = true;
        leaveOut(Silent::SessionBus);
    }
}

void BusCheck::settleAccessibility() {
    if (silent_ != Silent::Nothing)
        return;
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_until(lock, deadline_, [this] { return state_->finished; });
    if (!state_->finished) {
        state_->abandoned = true;
        leaveOut(state_->askingNow);
    } else if (state_->found != Silent::Nothing) {
        leaveOut(state_->found);
    } else if (!state_->accessibilityOn) {
        // Qt's bridge would ask the session bus on the user-interface thread,
        // and on X join a bus the launcher names on the root window whatever
        // the desktop's status says: with nothing to join, it asks nothing.
        qputenv("AT_SPI_BUS_ADDRESS", NoBus);
    }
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
    case Silent::SessionBusHungUp:
        return QT_TRANSLATE_NOOP("BusCheck", "A munkamenet-busz bontotta a kapcsolatot: a játék nélküle "
                                             "indul, képernyőolvasó nélkül.");
    case Silent::AccessibilityBusHungUp:
        return QT_TRANSLATE_NOOP("BusCheck", "Az akadálymentesítési busz bontotta a kapcsolatot: a játék "
                                             "képernyőolvasó nélkül indul.");
    }
    return nullptr;
}

} // namespace app
