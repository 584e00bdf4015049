#include "core/log.h"

#include <QTest>

using namespace quorvi;

namespace {

struct Written
{
    QtMsgType type;
    QString category;
    QString message;
};

// The lines written while it lives, with their level and category; nothing is passed on.
class WrittenLines
{
public:
    WrittenLines()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&WrittenLines::handler);
    }
    ~WrittenLines()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    WrittenLines(const WrittenLines &) = delete;
    WrittenLines &operator=(const WrittenLines &) = delete;

    QList<Written> lines;

private:
    static WrittenLines *&current()
    {
        static WrittenLines *instance = nullptr;
        return instance;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (WrittenLines *self = current()) {
            self->lines.append({ type, QString::fromLatin1(context.category), message });
        }
    }

    QtMessageHandler m_previous = nullptr;
};

void askForDebug(bool asked)
{
    QLoggingCategory::setFilterRules(QString());
    if (asked) {
        qputenv("QUORVI_DEBUG", "1");
    } else {
        qunsetenv("QUORVI_DEBUG");
    }
    switchOffDebugUnlessAsked();
}

void resetRules()
{
    qunsetenv("QUORVI_DEBUG");
    QLoggingCategory::setFilterRules(QString());
}

} // namespace

// The client's own debug lines (a statistics line every second while connected, among others) are
// off unless asked for.
class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void debugOffUnlessAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("by default") << false;
        QTest::newRow("QUORVI_DEBUG set") << true;
    }

    void debugOffUnlessAsked()
    {
        QFETCH(bool, asked);
        askForDebug(asked);
        for (const QLoggingCategory *category : { &lcTunnel(), &lcAccount(), &lcUi(), &lcEngine() }) {
            QCOMPARE(category->isDebugEnabled(), asked);
            // Warnings stay on either way.
            QVERIFY(category->isWarningEnabled());
        }
        resetRules();
    }

    // A line's message is built only when it is written: a debug line with debug off costs no
    // formatting, a warning is written either way, as tag and message with nothing added.
    void lineWrittenAndBuiltOnlyWhenOn_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("written");
        QTest::newRow("debug, by default") << false << false << false;
        QTest::newRow("debug, QUORVI_DEBUG set") << true << false << true;
        QTest::newRow("warning, by default") << false << true << true;
        QTest::newRow("warning, QUORVI_DEBUG set") << true << true << true;
    }

    void lineWrittenAndBuiltOnlyWhenOn()
    {
        QFETCH(bool, asked);
        QFETCH(bool, warning);
        QFETCH(bool, written);
        askForDebug(asked);
        const Log log(lcTunnel, u"[tunnel_provider] ");
        int built = 0;
        const auto describe = [&built](int bytes) {
            ++built;
            return QStringLiteral("sent %1 bytes").arg(bytes);
        };
        {
            WrittenLines lines;
            if (warning) {
                logWarning(log, describe(42));
            } else {
                logDebug(log, describe(42));
            }
            QCOMPARE(built, written ? 1 : 0);
            QCOMPARE(lines.lines.size(), written ? 1 : 0);
            if (written) {
                const Written &line = lines.lines.constFirst();
                QCOMPARE(line.type, warning ? QtWarningMsg : QtDebugMsg);
                QCOMPARE(line.category, u"quorvi.tunnel"_qs);
                QCOMPARE(line.message, u"[tunnel_provider] sent 42 bytes"_qs);
            }
        }
        resetRules();
    }

    // A category switched off for warnings too (QT_LOGGING_RULES) builds nothing either.
    void warningSwitchedOffIsNotBuilt()
    {
        QLoggingCategory::setFilterRules(u"quorvi.account.warning=false"_qs);
        const Log log(lcAccount, u"AccountProvider: ");
        int built = 0;
        {
            WrittenLines lines;
            log.warning([&built] {
                ++built;
                return u"profile fetch failed"_qs;
            });
            QCOMPARE(built, 0);
            QVERIFY(lines.lines.isEmpty());
        }
        resetRules();
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
