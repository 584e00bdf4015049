#include "l10n/locale_provider.h"
#include "l10n/text_ids.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace quorvi;

namespace {

// The values of each parameterised text, as the English text carries them. Every language must
// carry the same ones (in whatever order its grammar needs).
const QHash<QString, QStringList> &expectedPlaceholders()
{
    static const QHash<QString, QStringList> table = {
        { QStringLiteral("couldNotOpenBrowser"), { QStringLiteral("%1") } },
        { QStringLiteral("daysAgo"), { QStringLiteral("%1") } },
        { QStringLiteral("hoursAgo"), { QStringLiteral("%1") } },
        { QStringLiteral("linkImportWaiting"), { QStringLiteral("%n") } },
        { QStringLiteral("minutesAgo"), { QStringLiteral("%1") } },
        { QStringLiteral("deviceCountLabel"), { QStringLiteral("%n") } },
        { QStringLiteral("deviceRevokeBody"), { QStringLiteral("%1") } },
        { QStringLiteral("errLoginFailedGeneric"), { QStringLiteral("%1") } },
        { QStringLiteral("accountTooManyAttemptsSeconds"), { QStringLiteral("%1") } },
        { QStringLiteral("passphraseFileBody"), { QStringLiteral("%1"), QStringLiteral("%2") } },
        { QStringLiteral("passphraseFileSaveFailed"), { QStringLiteral("%1") } },
        { QStringLiteral("passphraseFileSaved"), { QStringLiteral("%1") } },
        { QStringLiteral("promoSuccessDays"), { QStringLiteral("%1") } },
        { QStringLiteral("qrLoginCountdown"), { QStringLiteral("%1") } },
        { QStringLiteral("referralRewardDays"), { QStringLiteral("%1") } },
        { QStringLiteral("sessionRevokeBody"), { QStringLiteral("%1") } },
        { QStringLiteral("statsRemaining"), { QStringLiteral("%1") } },
        { QStringLiteral("statsUsedInPeriod"), { QStringLiteral("%1") } },
        { QStringLiteral("statsUsedOf"), { QStringLiteral("%1") } },
        { QStringLiteral("subscriptionExpiringWarning"), { QStringLiteral("%1") } },
        { QStringLiteral("supportSuccessBodyWithNumber"), { QStringLiteral("%1") } },
        { QStringLiteral("updateAvailableTitle"), { QStringLiteral("%1") } },
        { QStringLiteral("wizardStep"), { QStringLiteral("%1"), QStringLiteral("%2") } },
        { QStringLiteral("scanQrBadField"), { QStringLiteral("%1") } },
        { QStringLiteral("pingMs"), { QStringLiteral("%1") } },
        { QStringLiteral("tunnelErrorTimeout"), { QStringLiteral("%1") } },
        { QStringLiteral("tunnelErrorEngine"), { QStringLiteral("%1") } },
        { QStringLiteral("tunnelErrorUnexpected"), { QStringLiteral("%1") } },
        { QStringLiteral("tunnelErrorAutostart"), { QStringLiteral("%1") } },
        { QStringLiteral("engineErrorNotResponding"), { QStringLiteral("%1") } },
        { QStringLiteral("routesNodes"), { QStringLiteral("%n") } },
        { QStringLiteral("routesPingMs"), { QStringLiteral("%1") } },
        { QStringLiteral("routesServerPlaceLaw"), { QStringLiteral("%1"), QStringLiteral("%2") } },
        { QStringLiteral("routesAppliesOnConnect"), { QStringLiteral("%1") } },
        { QStringLiteral("routesSearchNoMatches"), { QStringLiteral("%1") } },
        { QStringLiteral("policyToggleFailed"), { QStringLiteral("%1") } },
        { QStringLiteral("policyRuleCount"), { QStringLiteral("%n") } },
        { QStringLiteral("settingsLicensesIntro"), { QStringLiteral("%1") } },
        { QStringLiteral("logNoFile"), { QStringLiteral("%1") } },
        { QStringLiteral("logReadError"), { QStringLiteral("%1") } },
        { QStringLiteral("passphraseErrSignupFailed"), { QStringLiteral("%1") } },
        { QStringLiteral("passphraseErrLoginFailed"), { QStringLiteral("%1") } },
        { QStringLiteral("accountTitleWithNumber"), { QStringLiteral("%1") } },
        { QStringLiteral("accountMethodsLinked"), { QStringLiteral("%1") } },
        { QStringLiteral("accountMethodAuthError"), { QStringLiteral("%1") } },
        { QStringLiteral("accountMethodFailed"), { QStringLiteral("%1") } },
        { QStringLiteral("speedErrorProxyAddress"), { QStringLiteral("%1") } },
        { QStringLiteral("speedErrorTarget"), { QStringLiteral("%1") } },
        { QStringLiteral("speedErrorConnectRefused"), { QStringLiteral("%1") } },
        { QStringLiteral("speedErrorConnection"), { QStringLiteral("%1") } },
        { QStringLiteral("speedErrorOther"), { QStringLiteral("%1") } },
        { QStringLiteral("desktopTrayLocation"), { QStringLiteral("%1") } },
        { QStringLiteral("desktopNotifyConnectedBody"), { QStringLiteral("%1") } },
        { QStringLiteral("desktopCliFailed"), { QStringLiteral("%1") } },
    };
    return table;
}

QStringList placeholdersIn(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%[1-9n]"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        found.append(it.next().captured());
    }
    found.removeDuplicates();
    found.sort();
    return found;
}

// Installs one language's translations for the lifetime of the object.
class InstalledLanguage
{
public:
    explicit InstalledLanguage(const QString &code)
    {
        m_loaded = m_translator.load(LocaleProvider::translationFile(code));
        if (m_loaded) {
            QCoreApplication::installTranslator(&m_translator);
        }
    }
    bool loaded() const { return m_loaded; }
    const QTranslator &translator() const { return m_translator; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

void addLanguageRows()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : LocaleProvider::supportedLanguages()) {
        QTest::newRow(qPrintable(code)) << code;
    }
}

QString text(const char *id, int n = -1)
{
    return qtTrId(id, n);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textIdsAreDistinctAndCoverTheParameterisedTexts()
    {
        const QStringList ids = allTextIds();
        QStringList distinct = ids;
        distinct.removeDuplicates();
        QCOMPARE(distinct.size(), ids.size());
        for (auto it = expectedPlaceholders().cbegin(); it != expectedPlaceholders().cend(); ++it) {
            QVERIFY2(ids.contains(it.key()), qPrintable(it.key()));
        }
    }

    // The translation files themselves: each holds every id once, nothing more, and no text is left
    // unfinished. lrelease would quietly ship the English source for an unfinished text, so the
    // compiled files alone cannot show a missing translation.
    void translationFilesAreComplete_data() { addLanguageRows(); }
    void translationFilesAreComplete()
    {
        QFETCH(QString, code);
        QFile file(QStringLiteral(QUORVI_TRANSLATIONS_DIR "/quorvi_%1.ts").arg(code));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));

        QXmlStreamReader xml(&file);
        QStringList ids;
        QStringList incomplete;
        QString language;
        QString id;
        bool hasText = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"TS") {
                language = xml.attributes().value(QStringLiteral("language")).toString();
            } else if (xml.isStartElement() && xml.name() == u"message") {
                id = xml.attributes().value(QStringLiteral("id")).toString();
                ids.append(id);
                hasText = false;
            } else if (xml.isStartElement() && xml.name() == u"translation") {
                if (!xml.attributes().value(QStringLiteral("type")).isEmpty()) {
                    incomplete.append(id);
                }
                if (!xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty()) {
                    hasText = true;
                }
            } else if (xml.isEndElement() && xml.name() == u"message" && !hasText) {
                incomplete.append(id);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(language, code);

        QStringList distinct = ids;
        distinct.removeDuplicates();
        QCOMPARE(distinct.size(), ids.size());
        const QSet<QString> present(ids.cbegin(), ids.cend());
        const QSet<QString> expected(allTextIds().cbegin(), allTextIds().cend());
        const QStringList missing = (expected - present).values();
        const QStringList unknown = (present - expected).values();
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("missing: ") + missing.join(QStringLiteral(", "))));
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("unknown: ") + unknown.join(QStringLiteral(", "))));
        incomplete.removeDuplicates();
        QVERIFY2(incomplete.isEmpty(),
                 qPrintable(QStringLiteral("unfinished: ") + incomplete.join(QStringLiteral(", "))));
    }

    // Every id has a text in every language, and each text keeps exactly the values of its
    // English original; a text without values has none.
    void everyTextInEveryLanguage_data() { addLanguageRows(); }
    void everyTextInEveryLanguage()
    {
        QFETCH(QString, code);
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());

        QStringList missing;
        QStringList wrongValues;
        for (const QString &id : allTextIds()) {
            const QByteArray key = id.toLatin1();
            const bool plural = id == u"deviceCountLabel";
            const QString translated
                = language.translator().translate(nullptr, key.constData(), nullptr, plural ? 2 : -1);
            if (translated.trimmed().isEmpty()) {
                missing.append(id);
                continue;
            }
            const QStringList expected = expectedPlaceholders().value(id);
            if (placeholdersIn(translated) != expected) {
                wrongValues.append(id + QStringLiteral(": ") + translated);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
        QVERIFY2(wrongValues.isEmpty(), qPrintable(wrongValues.join(u"\n")));
    }

    // Each plural form of every language keeps the number.
    void deviceCountKeepsTheNumber_data() { addLanguageRows(); }
    void deviceCountKeepsTheNumber()
    {
        QFETCH(QString, code);
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        for (int n : { 0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 1000 }) {
            const QString label = text("deviceCountLabel", n);
            QVERIFY2(label.contains(QString::number(n)),
                     qPrintable(QString::number(n) + QStringLiteral(" → ") + label));
        }
    }

    void deviceCount_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en 1") << u"en"_qs << 1 << u"1 device"_qs;
        QTest::newRow("en 2") << u"en"_qs << 2 << u"2 devices"_qs;
        QTest::newRow("en 0") << u"en"_qs << 0 << u"0 devices"_qs;
        QTest::newRow("ru 1") << u"ru"_qs << 1 << u"1 устройство"_qs;
        QTest::newRow("ru 2") << u"ru"_qs << 2 << u"2 устройства"_qs;
        QTest::newRow("ru 5") << u"ru"_qs << 5 << u"5 устройств"_qs;
        QTest::newRow("ru 11") << u"ru"_qs << 11 << u"11 устройств"_qs;
        QTest::newRow("ru 21") << u"ru"_qs << 21 << u"21 устройство"_qs;
        QTest::newRow("ru 22") << u"ru"_qs << 22 << u"22 устройства"_qs;
        QTest::newRow("ru 112") << u"ru"_qs << 112 << u"112 устройств"_qs;
        QTest::newRow("zh 1") << u"zh"_qs << 1 << u"1 台设备"_qs;
        QTest::newRow("zh 7") << u"zh"_qs << 7 << u"7 台设备"_qs;
        QTest::newRow("kk 1") << u"kk"_qs << 1 << u"1 құрылғы"_qs;
        QTest::newRow("kk 5") << u"kk"_qs << 5 << u"5 құрылғы"_qs;
        QTest::newRow("fa 1") << u"fa"_qs << 1 << u"1 دستگاه"_qs;
        QTest::newRow("fa 3") << u"fa"_qs << 3 << u"3 دستگاه"_qs;
    }
    void deviceCount()
    {
        QFETCH(QString, code);
        QFETCH(int, n);
        QFETCH(QString, expected);
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        QCOMPARE(text("deviceCountLabel", n), expected);
    }

    // Whole texts after filling in their values: line breaks survive the compiled files, and the
    // values land where each language puts them.
    void filledTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en passphrase file")
            << u"en"_qs << QByteArray("passphraseFileBody")
            << QStringList { u"4821 7730 1945"_qs, u"a-b-c-d-e"_qs }
            << u"Quorvi — anonymous account\n\nAccount number: 4821 7730 1945\nPassphrase: a-b-c-d-e\n\n"
               "Keep this file safe. There is no recovery if you lose either value. Sign in via "
               "'Sign in by passphrase' on the login screen."_qs;
        QTest::newRow("en wizard step")
            << u"en"_qs << QByteArray("wizardStep") << QStringList { u"2"_qs, u"5"_qs } << u"Step 2 of 5"_qs;
        QTest::newRow("kk wizard step")
            << u"kk"_qs << QByteArray("wizardStep") << QStringList { u"2"_qs, u"5"_qs } << u"2 / 5 қадам"_qs;
        QTest::newRow("en minutes") << u"en"_qs << QByteArray("minutesAgo") << QStringList { u"7"_qs }
                                    << u"7m ago"_qs;
        QTest::newRow("en update") << u"en"_qs << QByteArray("updateAvailableTitle")
                                   << QStringList { u"v1.4.0"_qs } << u"Version v1.4.0 available"_qs;
        QTest::newRow("en browser") << u"en"_qs << QByteArray("couldNotOpenBrowser")
                                    << QStringList { u"https://quorvi.net/billing"_qs }
                                    << u"Could not open browser. Link copied: https://quorvi.net/billing"_qs;
    }
    void filledTexts()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, id);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        QString filled = text(id.constData());
        for (const QString &value : values) {
            filled = filled.arg(value);
        }
        QCOMPARE(filled, expected);
    }

    // Names of services and addresses, the product name, and the texts the Chinese interface keeps
    // in English read the same as in English.
    void textsKeptInEnglish_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("ids");
        const QStringList everywhere
            = { u"appTitle"_qs,     u"dns"_qs,           u"dnsCloudflare"_qs, u"dnsGoogle"_qs,
                u"emailField"_qs,   u"passwordField"_qs, u"powerButton"_qs,   u"loginMethodQr"_qs,
                u"fieldInvalid"_qs, u"fieldRequired"_qs };
        for (const QString &code : LocaleProvider::supportedLanguages()) {
            QTest::newRow(qPrintable(code)) << code << everywhere;
        }
        // Texts that a screen carries in Russian and English only: every other language shows the
        // English one.
        const QStringList russianAndEnglish = { u"connectTrustExit"_qs,
                                                u"connectTrustCity"_qs,
                                                u"connectTrustProtocol"_qs,
                                                u"connectTrustAdaptive"_qs,
                                                u"connectTrustPing"_qs,
                                                u"connectTrustLogs"_qs,
                                                u"connectTrustLogsKept"_qs,
                                                u"connectTrustNoLogs"_qs,
                                                u"connectChooseLocation"_qs,
                                                u"connectAuto"_qs,
                                                u"connectChangeAction"_qs,
                                                u"pingMs"_qs,
                                                u"tabRoutes"_qs,
                                                u"loginOtherWays"_qs,
                                                u"loginPassphrase"_qs };
        for (const QString &code : { u"zh"_qs, u"fa"_qs, u"kk"_qs }) {
            QTest::newRow(qPrintable(code + QStringLiteral(" inline texts"))) << code << russianAndEnglish;
        }
        QStringList chinese = { u"setupAssistantCardTitle"_qs, u"killSwitch"_qs, u"speedTestUnit"_qs };
        for (const QString &id : allTextIds()) {
            if (id.startsWith(u"help") || id.startsWith(u"wizard")) {
                chinese.append(id);
            }
        }
        QTest::newRow("zh help and wizard") << u"zh"_qs << chinese;
    }
    void textsKeptInEnglish()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, ids);
        QTranslator english;
        QVERIFY(english.load(LocaleProvider::translationFile(u"en"_qs)));
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        for (const QString &id : ids) {
            const QByteArray key = id.toLatin1();
            QCOMPARE(language.translator().translate(nullptr, key.constData()),
                     english.translate(nullptr, key.constData()));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
