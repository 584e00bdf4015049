/*
 * Checks which service address the command line yields and how an address set for the run takes
 * the place of the built-in one. Data rows feed argument lists to ClientOptions::parse(), each
 * with the address expected back and whether an error must be reported. The second test goes
 * through free functions whose setting lasts from call to call, so it clears that setting before
 * it ends.
 */
#include "core/build_version.h"
#include "core/client_options.h"

#include <QTest>

using namespace quorvi;

class TestClientOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("url"); // "" for none
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing") << QStringList {} << QString() << false;
        // An option that parse() does not know must not count as an error.
        QTest::newRow("Qt's own options are left alone")
            << QStringList { u"-platform"_qs, u"offscreen"_qs } << QString() << false;
        QTest::newRow("development service on loopback")
            << QStringList { u"--api-base-url"_qs, u"http://127.0.0.1:8787/api"_qs }
            << u"http://127.0.0.1:8787/api"_qs << false;
        QTest::newRow("with an equals sign") << QStringList { u"--api-base-url=http://localhost:9000/api"_qs }
                                             << u"http://localhost:9000/api"_qs << false;
        QTest::newRow("IPv6 loopback") << QStringList { u"--api-base-url"_qs, u"http://[::1]:8787/api"_qs }
                                       << u"http://[::1]:8787/api"_qs << false;
        QTest::newRow("https anywhere")
            << QStringList { u"--api-base-url"_qs, u"https://staging.example/api"_qs }
            << u"https://staging.example/api"_qs << false;
        // A refused address must also stay out of apiBaseUrl, hence the empty expected address
        // beside the error.
        QTest::newRow("plain http elsewhere")
            << QStringList { u"--api-base-url"_qs, u"http://192.0.2.1/api"_qs } << QString() << true;
        QTest::newRow("a host that merely starts like loopback")
            << QStringList { u"--api-base-url"_qs, u"http://127.0.0.1.evil.example/api"_qs } << QString()
            << true;
        QTest::newRow("credentials in the address")
            << QStringList { u"--api-base-url"_qs, u"https://user:pw@host.example/api"_qs } << QString()
            << true;
        QTest::newRow("another scheme")
            << QStringList { u"--api-base-url"_qs, u"file:///etc/passwd"_qs } << QString() << true;
        QTest::newRow("no value") << QStringList { u"--api-base-url"_qs } << QString() << true;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, url);
        QFETCH(bool, refused);
        // The program's name comes first, as in argv, so the rows list just what follows it.
        arguments.prepend(u"Quorvi"_qs);
        const ClientOptions options = ClientOptions::parse(arguments);
        QCOMPARE(!options.error.isEmpty(), refused);
        QCOMPARE(options.apiBaseUrl.value_or(QString()), url);
    }

    // The address given for the run replaces the built-in one wherever the client asks for it.
    void overrideReplacesTheBuiltInAddress()
    {
        QCOMPARE(defaultApiBaseUrl(), builtInApiBaseUrl());
        setApiBaseUrlOverride(u"http://127.0.0.1:8787/api"_qs);
        QCOMPARE(defaultApiBaseUrl(), u"http://127.0.0.1:8787/api"_qs);
        // An empty value withdraws the override; left in place, it would reach later callers in
        // this process.
        setApiBaseUrlOverride({});
        QCOMPARE(defaultApiBaseUrl(), builtInApiBaseUrl());
    }
};

QTEST_GUILESS_MAIN(TestClientOptions)
#include "tst_client_options.moc"
