// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bus check against real buses (dbus-daemon) whose services answer at
// once, late, or never, and against sockets that take a connection and say
// nothing: only what stays silent past the patience is left out, a silent
// accessibility service never costs the session bus, and Qt's bridge asks
// the session bus nothing unless it has an accessibility bus to join.

#include "app/BusCheck.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <dbus/dbus.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Silent = app::BusCheck::Silent;

namespace {

constexpr auto Patience = 1200ms;
// From Qt 6.8 the bridge follows the desktop's accessibility status as it
// changes: the check then proves the accessibility bus with the status off too.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr bool FollowsStatus = true;
#else
constexpr bool FollowsStatus = false;
#endif
constexpr auto Late = 250ms;
constexpr int Never = -1;

// A bus of its own: a dbus-daemon with the session configuration, at `address`
// or where it chooses. Started through the shell, since valgrind does not know
// the system call QProcess starts a child with.
class Daemon {
public:
    explicit Daemon(const QByteArray& at = {}) {
        const QByteArray command =
            "dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1" +
            (at.isEmpty() ? QByteArray() : " --address=" + at);
        FILE* out = ::popen(command.constData(), "r");
        if (!out)
            return;
        char line[512];
        if (std::fgets(line, sizeof line, out))
            address_ = QByteArray(line).trimmed();
        if (std::fgets(line, sizeof line, out))
            pid_ = QByteArray(line).trimmed().toInt();
        ::pclose(out);
    }
    ~Daemon() {
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
    }
    const QByteArray& address() const { return address_; }

private:
    QByteArray address_;
    pid_t pid_ = 0;
};

// A socket that takes connections and never answers: a bus that has stopped.
class SilentSocket {
public:
    explicit SilentSocket(const QByteArray& unixPath, bool abstract = false) {
        if (unixPath.isEmpty()) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
            address_ =
                "tcp:host=127.0.0.1,port=" + QByteArray::number(ntohs(address.sin_port)) + ",family=ipv4";
        } else {
            fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::size_t offset = abstract ? 1 : 0;
            std::memcpy(address.sun_path + offset, unixPath.constData(), std::size_t(unixPath.size()));
            const auto length =
                socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(unixPath.size()));
            ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0;
            address_ = (abstract ? "unix:abstract=" : "unix:path=") + unixPath;
        }
        ok_ = ok_ && ::listen(fd_, 16) == 0;
    }
    ~SilentSocket() { ::close(fd_); }
    bool ok() const { return ok_; }
    const QByteArray& address() const { return address_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    QByteArray address_;
};

// A service on a bus that answers every call after `delayMs`, or never.
class FakeService {
public:
    using Answer = std::function<DBusMessage*(DBusMessage* call)>;

    FakeService(const QByteArray& address, const char* name, int delayMs, Answer answer)
        : delay_(delayMs), answer_(std::move(answer)) {
        DBusError error;
        dbus_error_init(&error);
        bus_ = dbus_connection_open_private(address.constData(), &error);
        if (bus_ && dbus_bus_register(bus_, &error))
            ok_ = dbus_bus_request_name(bus_, name, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                  DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&error);
        if (ok_)
            thread_ = std::thread([this] { serve(); });
    }
    ~FakeService() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    bool ok() const { return ok_; }

private:
    void serve() {
        struct Pending {
            Clock::time_point due;
            DBusMessage* reply;
        };
        std::vector<Pending> pending;
        while (!stop_) {
            dbus_connection_read_write(bus_, 20);
            while (DBusMessage* call = dbus_connection_pop_message(bus_)) {
                if (dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL && delay_ != Never)
                    pending.push_back({Clock::now() + std::chrono::milliseconds(delay_), answer_(call)});
                dbus_message_unref(call);
            }
            for (auto it = pending.begin(); it != pending.end();) {
                if (it->due > Clock::now()) {
                    ++it;
                    continue;
                }
                dbus_connection_send(bus_, it->reply, nullptr);
                dbus_message_unref(it->reply);
                it = pending.erase(it);
            }
            dbus_connection_flush(bus_);
        }
        for (const Pending& p : pending)
            dbus_message_unref(p.reply);
    }

    DBusConnection* bus_ = nullptr;
    bool ok_ = false;
    int delay_;
    Answer answer_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// The bus launcher's answers: its status and the accessibility bus's address.
DBusMessage* launcherAnswer(DBusMessage* call, bool enabled, const QByteArray& accessibilityBus) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    if (dbus_message_is_method_call(call, DBUS_INTERFACE_PROPERTIES, "GetAll")) {
        DBusMessageIter array;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &array);
        for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
            DBusMessageIter entry, variant;
            const dbus_bool_t value = enabled && std::strcmp(name, "IsEnabled") == 0;
            dbus_message_iter_open_container(&array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
            dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &value);
            dbus_message_iter_close_container(&entry, &variant);
            dbus_message_iter_close_container(&array, &entry);
        }
        dbus_message_iter_close_container(&it, &array);
    } else {
        const char* address = accessibilityBus.constData();
        dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &address);
    }
    return reply;
}

} // namespace

class TestBusCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed (Debian package dbus-daemon)");
    }

    void check_data() {
        QTest::addColumn<QString>(
            "sessionBus"); // none, missing, daemon, login (in XDG_RUNTIME_DIR), or a silent socket's kind
        QTest::addColumn<int>("launcher");    // delay in ms, Never, or -2: none running
        QTest::addColumn<bool>("statusOn");   // org.a11y.Status as the desktop has it
        QTest::addColumn<bool>("alwaysOn");   // QT_LINUX_ACCESSIBILITY_ALWAYS_ON
        QTest::addColumn<QString>("a11yBus"); // daemon, silent, or named: AT_SPI_BUS_ADDRESS
        QTest::addColumn<int>("registry");    // delay in ms, or Never
        QTest::addColumn<Silent>("silent");
        QTest::addColumn<bool>("asked");

        const int none = -2, now = 0, late = int(Late.count());
        // clang-format off
        QTest::newRow("no bus named")                   << "none" << none << false << true << "daemon" << now << Silent::Nothing << false;
        QTest::newRow("a socket nobody listens on")     << "missing" << none << false << true << "daemon" << now << Silent::Nothing << false;
        QTest::newRow("a silent unix session bus")      << "silent" << none << false << true << "daemon" << now << Silent::SessionBus << false;
        QTest::newRow("a silent abstract session bus")  << "silent-abstract" << none << false << true << "daemon" << now << Silent::SessionBus << false;
        QTest::newRow("a silent TCP session bus")       << "silent-tcp" << none << false << true << "daemon" << now << Silent::SessionBus << false;
        QTest::newRow("a silent second entry after one nobody listens on")
                                                        << "silent-second" << none << false << true << "daemon" << now << Silent::SessionBus << false;
        QTest::newRow("a session bus without the accessibility services")
                                                        << "daemon" << none << false << true << "daemon" << now << Silent::Nothing << false;
        QTest::newRow("everything answers")             << "daemon" << now << true << false << "daemon" << now << Silent::Nothing << true;
        QTest::newRow("the login session's bus")        << "login" << now << true << false << "daemon" << now << Silent::Nothing << true;
        QTest::newRow("accessibility off, everything answers")
                                                        << "daemon" << now << false << false << "daemon" << now << Silent::Nothing << FollowsStatus;
        QTest::newRow("accessibility off: a dead registry, asked only where Qt follows the status")
                                                        << "daemon" << now << false << false << "daemon" << Never
                                                        << (FollowsStatus ? Silent::Registry : Silent::Nothing) << FollowsStatus;
        QTest::newRow("accessibility off but forced on") << "daemon" << now << false << true << "daemon" << now << Silent::Nothing << true;
        QTest::newRow("a late launcher")                << "daemon" << late << true << false << "daemon" << now << Silent::Nothing << true;
        QTest::newRow("a late registry")                << "daemon" << now << true << false << "daemon" << late << Silent::Nothing << true;
        QTest::newRow("a launcher that never answers")  << "daemon" << Never << true << false << "daemon" << now << Silent::BusLauncher << false;
        QTest::newRow("a registry that never answers")  << "daemon" << now << true << false << "daemon" << Never << Silent::Registry << true;
        QTest::newRow("a silent accessibility bus")     << "daemon" << now << true << false << "silent" << now << Silent::AccessibilityBus << true;
        QTest::newRow("a named accessibility bus whose registry never answers")
                                                        << "daemon" << none << false << false << "named" << Never << Silent::Registry << true;
        // clang-format on
    }

    void check() {
        QFETCH(QString, sessionBus);
        QFETCH(int, launcher);
        QFETCH(bool, statusOn);
        QFETCH(bool, alwaysOn);
        QFETCH(QString, a11yBus);
        QFETCH(int, registry);
        QFETCH(Silent, silent);
        QFETCH(bool, asked);

        qunsetenv("XDG_RUNTIME_DIR");
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/bus"));
        std::optional<Daemon> session, accessibility;
        std::optional<SilentSocket> silentSession, silentAccessibility;
        QByteArray sessionAddress;
        if (sessionBus == QLatin1String("missing")) {
            sessionAddress = "unix:path=" + path + "-missing";
        } else if (sessionBus == QLatin1String("daemon")) {
            session.emplace();
            sessionAddress = session->address();
        } else if (sessionBus == QLatin1String("login")) {
            session.emplace("unix:path=" + QFile::encodeName(dir.path()) + "/bus");
            sessionAddress = session->address();
        } else if (sessionBus.startsWith(QLatin1String("silent"))) {
            const bool tcp = sessionBus.endsWith(QLatin1String("tcp"));
            silentSession.emplace(tcp ? QByteArray() : path, sessionBus.endsWith(QLatin1String("abstract")));
            QVERIFY(silentSession->ok());
            sessionAddress = silentSession->address();
            if (sessionBus.endsWith(QLatin1String("second")))
                sessionAddress = "unix:path=" + path + "-missing;" + sessionAddress;
        }
        QVERIFY(sessionBus == QLatin1String("none") || !sessionAddress.isEmpty());

        QByteArray accessibilityAddress;
        if (a11yBus == QLatin1String("silent")) {
            silentAccessibility.emplace(path + "-a11y");
            QVERIFY(silentAccessibility->ok());
            accessibilityAddress = silentAccessibility->address();
        } else {
            accessibility.emplace();
            accessibilityAddress = accessibility->address();
        }
        QVERIFY(!accessibilityAddress.isEmpty());
        std::unique_ptr<FakeService> registryService, launcherService;
        if (accessibility) {
            registryService = std::make_unique<FakeService>(
                accessibilityAddress, "org.a11y.atspi.Registry", registry,
                [](DBusMessage* call) { return dbus_message_new_method_return(call); });
            QVERIFY(registryService->ok());
        }
        if (session && launcher != -2) {
            launcherService =
                std::make_unique<FakeService>(sessionAddress, "org.a11y.Bus", launcher,
                                              [statusOn, accessibilityAddress](DBusMessage* call) {
                                                  return launcherAnswer(call, statusOn, accessibilityAddress);
                                              });
            QVERIFY(launcherService->ok());
        }

        const bool login = sessionBus == QLatin1String("login");
        setEnvironment("DBUS_SESSION_BUS_ADDRESS", login ? QByteArray() : sessionAddress);
        setEnvironment("AT_SPI_BUS_ADDRESS",
                       a11yBus == QLatin1String("named") ? accessibilityAddress : QByteArray());
        setEnvironment("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", alwaysOn ? "1" : "");
        setEnvironment("XDG_RUNTIME_DIR", login ? QFile::encodeName(dir.path()) : QByteArray());

        const auto started = Clock::now();
        app::BusCheck check(Patience);
        check.settleSessionBus();
        check.settleAccessibility();
        const auto waited = Clock::now() - started;

        QCOMPARE(check.silent(), silent);
        QCOMPARE(check.askedAccessibility(), asked);
        const QByteArray noBus = "unix:path=/nonexistent/left-out-by-pirolda";
        // The session bus is given up only when it is itself silent; with
        // none named nor in the login session, the game starts none.
        QByteArray sessionKept = login ? QByteArray() : sessionAddress;
        if (silent == Silent::SessionBus || sessionBus == QLatin1String("none"))
            sessionKept = noBus;
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), sessionKept);
        // Unless it has an accessibility bus to join, Qt's bridge is pointed at
        // none, and so asks the session bus nothing.
        const QByteArray named = a11yBus == QLatin1String("named") ? accessibilityAddress : QByteArray();
        QCOMPARE(qgetenv("AT_SPI_BUS_ADDRESS"), silent == Silent::Nothing && asked ? named : noBus);
        QCOMPARE(check.leftOutText() == nullptr, silent == Silent::Nothing);
        if (silent == Silent::Nothing)
            QVERIFY2(waited < Patience, "waited for the whole patience although everything answered");
        QVERIFY(waited < Patience + 300ms);
    }

private:
    static void setEnvironment(const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
};

QTEST_GUILESS_MAIN(TestBusCheck)
#include "tst_buscheck.moc"
