#include "core/log.h"

#include <QTest>

using namespace quorvi;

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
        QLoggingCategory::setFilterRules(QString());
        if (asked) {
            qputenv("QUORVI_DEBUG", "1");
        } else {
            qunsetenv("QUORVI_DEBUG");
        }
        switchOffDebugUnlessAsked();
        for (const QLoggingCategory *category : { &lcTunnel(), &lcAccount(), &lcUi(), &lcEngine() }) {
            QCOMPARE(category->isDebugEnabled(), asked);
            // Warnings stay on either way.
            QVERIFY(category->isWarningEnabled());
        }
        qunsetenv("QUORVI_DEBUG");
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
