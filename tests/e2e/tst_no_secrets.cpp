#include "account/user_agent.h"
#include "e2e_client.h"
#include "support/memory_secure_store.h"
#include "support/support_service.h"
#include "ui/support/support_form_controller.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace e2e;
using devkit::testing::ServiceFixture;
using State = TunnelProvider::State;

namespace {

// Every message of the process at every level while it lives; only warnings and worse are passed on
// to the test's output.
class AllMessages
{
public:
    AllMessages()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&AllMessages::handler);
    }
    ~AllMessages()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    static AllMessages *&current()
    {
        static AllMessages *instance = nullptr;
        return instance;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        AllMessages *self = current();
        if (!self) {
            return;
        }
        {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines.append(QString::fromLatin1(context.category ? context.category : "") + u' '
                                 + message);
        }
        if (type != QtDebugMsg && type != QtInfoMsg && self->m_previous) {
            self->m_previous(type, context, message);
        }
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// Every text the window shows now: the "text" and "title" of each visible item; of a text field what
// it displays (a password field's dots).
void collectShownTexts(QQuickItem *item, QStringList &out)
{
    if (!item || !item->isVisible()) {
        return;
    }
    const bool field = item->property("displayText").isValid();
    for (const char *property : { field ? "displayText" : "text", "title", "placeholderText" }) {
        const QVariant value = item->property(property);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) {
            out.append(value.toString());
        }
    }
    for (QQuickItem *child : item->childItems()) {
        collectShownTexts(child, out);
    }
}

// Everything the development service keeps of what the client sent for support: the tickets with
// their context and log tail, their messages, and the reports of failed connects.
QStringList supportRecords(const QString &databasePath)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"secrets-check"_qs);
        db.setDatabaseName(databasePath);
        if (!db.open()) {
            qWarning() << "cannot open" << databasePath;
            return { u"<unreadable>"_qs };
        }
        for (
            const QString &sql :
            { u"SELECT subject || '\n' || category || '\n' || context || '\n' || IFNULL(logs, '') FROM tickets"_qs,
              u"SELECT body FROM ticket_messages"_qs,
              u"SELECT message || '\n' || server_addr || '\n' || sni FROM client_errors"_qs }) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                out.append(u"<failed: %1>"_qs.arg(sql));
            }
            while (query.next()) {
                out.append(query.value(0).toString());
            }
        }
    }
    QSqlDatabase::removeDatabase(u"secrets-check"_qs);
    return out;
}

} // namespace

// One session of a user with every kind of secret (password, tokens, passphrase, PIN, pre-shared
// keys), with errors forced on the way; then no secret may be found in the log, the preferences
// file, what reached the support endpoints or any text the window showed.
class TestNoSecrets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        // Every category at every level, but for the QML engine's and the scene graph's chatter.
        QLoggingCategory::setFilterRules(
            u"*.debug=true\nqt.qml.*=false\nqt.quick.*=false\nqt.scenegraph.*=false\n"
            "qt.text.*=false\nqt.qpa.*=false\nqt.core.plugin.*=false\n"_qs);
    }

    void cleanup() { devkitControl({ { u"reset"_qs, true } }); }

    void noSecretAnywhere()
    {
        AllMessages log;
        devkitControl({ { u"reset"_qs, true } });
        QTemporaryDir home;
        const QString database = home.filePath(u"accounts.db"_qs);
        ServiceFixture service(900, 5, database);
        SettingsPreferences preferences(home.filePath(u"quorvi.ini"_qs));
        MemorySecureStore secure;
        Client client(service.baseUrl(), preferences, secure);
        QVERIFY(client.open());
        QStringList shown;
        const auto look = [&] {
            QTest::qWait(50);
            collectShownTexts(client.window->contentItem(), shown);
        };

        // A wrong password first, then the sign-up with the right one.
        const QString email = u"secret.keeper@example.com"_qs;
        const QString wrongPassword = u"Wrong:Planted-Pw-51ab9e"_qs;
        const QString password = u"Right:Planted-Pw-7f3a9c"_qs;
        QTRY_VERIFY(find(client.window, "loginScreen"));
        find(client.window, "login-email")->setProperty("text", email);
        find(client.window, "login-password")->setProperty("text", wrongPassword);
        client.click("login-submit");
        QTRY_VERIFY_WITH_TIMEOUT(!client.text("loginError").isEmpty(), 10000);
        look();
        QVERIFY(client.signUpToMainScreen(email, password));
        QStringList secrets { wrongPassword, password };
        const auto rememberTokens = [&] {
            QVERIFY(client.account.session());
            secrets << client.account.session()->accessToken << client.account.session()->refreshToken;
        };
        rememberTokens();

        // A passphrase on the account, and a PIN (with a wrong try).
        const QString passphrase = waitBlocking(client.api.attachPassphrase());
        QVERIFY2(passphrase.size() >= 20, qPrintable(passphrase));
        secrets << passphrase;
        const QString pin = u"739164"_qs;
        QVERIFY(waitBlocking(client.lock.setPin(pin)));
        secrets << pin;
        QVERIFY(!waitBlocking(client.lock.tryUnlockWithPin(u"739165"_qs)));

        // The account's servers come with its key; a server added by hand has its own.
        QTRY_VERIFY(client.tunnel->servers().count() > 0);
        const QString accountKey = client.tunnel->servers().configs().constFirst().psk;
        QVERIFY(accountKey.size() >= 16);
        secrets << accountKey;
        TunnelConfig manual = client.tunnel->servers().configs().constFirst();
        manual.server = u"127.0.0.1:1"_qs;
        manual.psk = u"psk-Planted-91c2d4e8f0"_qs;
        waitBlocking(client.tunnel->addConfig(manual));
        secrets << manual.psk;

        // Connect, then an engine that fails with the configuration in its error text.
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        look();
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        const auto active = client.tunnel->servers().activeConfig();
        QVERIFY(active);
        devkitControl({ { u"start_error"_qs, u"bad credentials in {\"psk\":\"%1\"}"_qs.arg(active->psk) } });
        const int reportsBefore = int(supportRecords(database).size());
        client.click("powerButton");
        QTRY_VERIFY_WITH_TIMEOUT(!client.text("errorText").isEmpty(), 10000);
        QVERIFY(client.text("errorText").startsWith(u"Could not connect: "_qs));
        look();
        QTRY_VERIFY_WITH_TIMEOUT(supportRecords(database).size() > reportsBefore,
                                 10000); // the report arrived
        // The same in the local proxy mode, whose start the bridge logs with the engine's answer.
        client.tunnel->setDesktopVpnEnabled(false);
        client.click("powerButton");
        QTRY_VERIFY_WITH_TIMEOUT(supportRecords(database).size() > reportsBefore + 1, 10000);
        QVERIFY(client.text("errorText").startsWith(u"Could not connect: "_qs));
        look();
        devkitControl({ { u"start_error"_qs, u""_qs } });

        // A ticket with the log attached.
        auto factory = SupportFormController::defaultFactory(client.tunnel.get());
        std::unique_ptr<SupportService> support = factory(client.account);
        SupportContext context;
        context.platform = u"windows"_qs;
        context.email = email;
        context.activeServer = active->server;
        const SupportSubmitResult filed = waitBlocking(support->submitTicket(
            false, true, context, u"The connection fails every morning."_qs, SupportType::Connection));
        QVERIFY(filed.ok);
        rememberTokens();

        // A configuration refresh answered with garbage.
        armServiceFault(service, { { u"mode"_qs, u"garbage"_qs }, { u"path"_qs, u"/v1/me/config"_qs } });
        const int served = servedServiceFaults(service);
        client.account.requestConfigRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(servedServiceFaults(service), served + 1, 5000);
        look();

        // Where secrets must not be.
        QFile prefsFile(home.filePath(u"quorvi.ini"_qs));
        QVERIFY(prefsFile.open(QIODevice::ReadOnly));
        const QString prefsText = QString::fromUtf8(prefsFile.readAll());
        QVERIFY(!prefsText.isEmpty());
        const QStringList records = supportRecords(database);
        QVERIFY(records.size() >= 2);
        QVERIFY(records.join(u'\n').contains(u"The connection fails every morning."_qs));
        // The service runs in this process for the test; its side of the conversation (QtHttpServer
        // prints whole requests at debug level) is not the client's log.
        QStringList lines = log.lines();
        lines.removeIf([](const QString &line) {
            return line.startsWith(u"qt.httpserver"_qs) || line.startsWith(u"quorvi.accountservice "_qs);
        });
        QVERIFY(lines.size() > 20);

        for (const QString &secret : std::as_const(secrets)) {
            QVERIFY(!secret.isEmpty());
            for (const QString &line : lines) {
                QVERIFY2(!line.contains(secret), qPrintable(u"log line: "_qs + line));
            }
            QVERIFY2(!prefsText.contains(secret), qPrintable(u"preferences: "_qs + prefsText));
            for (const QString &record : records) {
                QVERIFY2(!record.contains(secret), qPrintable(u"sent for support: "_qs + record.left(2000)));
            }
            for (const QString &text : std::as_const(shown)) {
                QVERIFY2(!text.contains(secret), qPrintable(u"shown: "_qs + text));
            }
        }
    }
};

QTEST_MAIN(TestNoSecrets)
#include "tst_no_secrets.moc"
