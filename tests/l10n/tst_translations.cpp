#include "l10n/locale_provider.h"
#include "l10n/translation_file.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <algorithm>

using namespace quorvi;
using namespace quorvi::test;

namespace {

QStringList placeholdersIn(const QString &text)
{
    // One digit or n after the percent sign is a placeholder; a percent sign followed by anything
    // else is ordinary text.
    static const QRegularExpression pattern(QStringLiteral("%[1-9n]"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        found.append(it.next().captured());
    }
    // Repeats and order are dropped, so that a translation may move or repeat a value: "%2 / %1 /
    // %2" gives %1, %2, the same as "%1 of %2".
    found.removeDuplicates();
    found.sort();
    return found;
}

// The values a message carries, over all of its texts (each plural form).
QStringList placeholdersOf(const TranslationMessage &message)
{
    QStringList found;
    for (const QString &text : message.texts) {
        found += placeholdersIn(text);
    }
    found.removeDuplicates();
    found.sort();
    return found;
}

// The English file, read once: the ids, plural flags and values every language must match.
const TranslationFile &english()
{
    static const TranslationFile file = readTranslationFile(QStringLiteral("en"));
    return file;
}

QStringList englishIds()
{
    return english().ids();
}

// Installs one language's translations for the lifetime of the object.
class InstalledLanguage
{
public:
    explicit InstalledLanguage(const QString &code)
    {
        // A failed load installs nothing, and qtTrId would then return bare ids or texts from
        // elsewhere. Users of this class therefore check loaded() before they look at any text.
        m_loaded = m_translator.load(LocaleProvider::translationFile(code));
        if (m_loaded) {
            // The application keeps only a pointer to the translator and does not own it.
            // QTranslator's destructor removes it from the application again, which ends the
            // language together with this object.
            QCoreApplication::installTranslator(&m_translator);
        }
    }
    bool loaded() const { return m_loaded; }
    // Gives access to the raw texts of this one file, with no other translator able to answer in
    // its place and with %n not yet replaced.
    const QTranslator &translator() const { return m_translator; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// The rows come from the provider's own list, so a newly supported language is covered by each
// test that uses them. It adds a column, so it must be called from a data function.
void addLanguageRows()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : LocaleProvider::supportedLanguages()) {
        QTest::newRow(qPrintable(code)) << code;
    }
}

// Words with letters in a text, split at spaces only ("QR-код" and "Мбит/с" are one word each).
int wordCount(const QString &text)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    int count = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        count += word.contains(letter) ? 1 : 0;
    }
    return count;
}

QString text(const char *id, int n = -1)
{
    // With the default of -1 there is no count, and Qt leaves any %n in the text as it is. A count
    // of 0 or more picks the plural form and replaces %n.
    return qtTrId(id, n);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reference itself: each id once, and the values of each text numbered from %1 without a
    // gap; a text is a plural exactly when it counts with %n (a %n elsewhere is shown as it is).
    void englishIsAReference()
    {
        QVERIFY2(english().error.isEmpty(), qPrintable(english().error));
        QCOMPARE(english().language, u"en"_qs);
        QVERIFY(!english().messages.isEmpty());
        const QStringList ids = englishIds();
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        QStringList wrong;
        for (const TranslationMessage &message : english().messages) {
            QStringList values = placeholdersOf(message);
            const bool counts = values.removeAll(u"%n"_qs) > 0;
            QStringList numbered;
            for (int i = 1; i <= values.size(); ++i) {
                numbered.append(QStringLiteral("%%1").arg(i));
            }
            if (counts != message.plural || values != numbered) {
                wrong.append(message.id + QStringLiteral(": ") + message.texts.join(u" | "));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n")));
    }

    // Each translation file holds the ids of the English one, each once, nothing more, with the
    // same plural flag, every plural with as many forms as the language's other plurals, and no
    // text left unfinished or empty; every text (each plural form) carries exactly the values of
    // its English original, in whatever order the language needs. lrelease would quietly ship the
    // English source for an unfinished text, so the compiled files alone cannot show a missing
    // translation.
    void filesMatchEnglish_data() { addLanguageRows(); }
    void filesMatchEnglish()
    {
        QFETCH(QString, code);
        const TranslationFile file = readTranslationFile(code);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        QCOMPARE(file.language, code);

        const QStringList ids = file.ids();
        const QSet<QString> present(ids.cbegin(), ids.cend());
        QCOMPARE(present.size(), ids.size());
        const QStringList reference = englishIds();
        const QSet<QString> expected(reference.cbegin(), reference.cend());
        QStringList missing = (expected - present).values();
        QStringList unknown = (present - expected).values();
        missing.sort();
        unknown.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(u"missing: "_qs + missing.join(u", ")));
        QVERIFY2(unknown.isEmpty(), qPrintable(u"unknown: "_qs + unknown.join(u", ")));

        QHash<QString, const TranslationMessage *> originals;
        for (const TranslationMessage &message : english().messages) {
            originals.insert(message.id, &message);
        }
        QStringList wrong;
        qsizetype pluralForms = -1;
        for (const TranslationMessage &message : file.messages) {
            const TranslationMessage &original = *originals.value(message.id);
            if (message.plural != original.plural) {
                wrong.append(message.id + QStringLiteral(": plural in one language only"));
                continue;
            }
            if (message.plural) {
                if (pluralForms < 0) {
                    pluralForms = message.texts.size();
                }
                if (message.texts.size() != pluralForms) {
                    wrong.append(message.id
                                 + QStringLiteral(": %1 plural forms, others have %2")
                                       .arg(message.texts.size())
                                       .arg(pluralForms));
                }
            }
            const bool empty = message.texts.isEmpty()
                || std::any_of(message.texts.cbegin(), message.texts.cend(),
                               [](const QString &text) { return text.trimmed().isEmpty(); });
            if (message.unfinished || empty) {
                wrong.append(message.id + QStringLiteral(": unfinished"));
                continue;
            }
            for (const QString &text : message.texts) {
                if (placeholdersIn(text) != placeholdersOf(original)) {
                    wrong.append(message.id + QStringLiteral(": ") + text);
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n")));
    }

    // The compiled files: every id has a text in every language (each plural form a language has),
    // and each text keeps exactly the values of its English original.
    void everyTextInEveryLanguage_data() { addLanguageRows(); }
    void everyTextInEveryLanguage()
    {
        QFETCH(QString, code);
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());

        QStringList missing;
        QStringList wrongValues;
        for (const TranslationMessage &original : english().messages) {
            const QByteArray key = original.id.toLatin1();
            const QStringList expected = placeholdersOf(original);
            for (int n : original.plural ? QList<int> { 1, 2, 5 } : QList<int> { -1 }) {
                const QString translated
                    = language.translator().translate(nullptr, key.constData(), nullptr, n);
                if (translated.trimmed().isEmpty()) {
                    missing.append(original.id);
                } else if (placeholdersIn(translated) != expected) {
                    wrongValues.append(original.id + QStringLiteral(": ") + translated);
                }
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
        // The numbers reach each Russian form: 1, 21 and 101 take the first, 2, 3 and 22 the
        // second, and 0, 5, 11, 25 and 1000 the third. Only the digits are checked here;
        // deviceCount compares the wording.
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
        // Russian looks at the last digit, except when the last two are 11 to 14. So 21 ends in 1
        // and takes the singular, 22 takes the form of 2, while 11 and 112 take the form of 5 in
        // spite of their last digits.
        QTest::newRow("ru 1") << u"ru"_qs << 1 << u"1 устройство"_qs;
        QTest::newRow("ru 2") << u"ru"_qs << 2 << u"2 устройства"_qs;
        QTest::newRow("ru 5") << u"ru"_qs << 5 << u"5 устройств"_qs;
        QTest::newRow("ru 11") << u"ru"_qs << 11 << u"11 устройств"_qs;
        QTest::newRow("ru 21") << u"ru"_qs << 21 << u"21 устройство"_qs;
        QTest::newRow("ru 22") << u"ru"_qs << 22 << u"22 устройства"_qs;
        QTest::newRow("ru 112") << u"ru"_qs << 112 << u"112 устройств"_qs;
        // From here on the noun stays the same for every count within a language, so these rows
        // differ only in the number.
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
        // This text becomes the content of a file the user keeps, so the blank lines and the place
        // of each value matter as much as the words.
        QTest::newRow("en passphrase file")
            << u"en"_qs << QByteArray("passphraseFileBody")
            << QStringList { u"4821 7730 1945"_qs, u"a-b-c-d-e"_qs }
            << u"Quorvi — anonymous account\n\nAccount number: 4821 7730 1945\nPassphrase: a-b-c-d-e\n\n"
               "Keep this file safe. There is no recovery if you lose either value. Sign in via "
               "'Sign in by passphrase' on the login screen."_qs;
        QTest::newRow("en wizard step")
            << u"en"_qs << QByteArray("wizardStep") << QStringList { u"2"_qs, u"5"_qs } << u"Step 2 of 5"_qs;
        // The same two values as in the English row, set into a different sentence: "Step 2 of 5"
        // against "2 / 5 қадам".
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
            // Each arg() call replaces the lowest-numbered placeholder left, so the values must be
            // listed in the order %1, %2. For the wizard step, "2" fills %1 first and "5" then
            // fills %2. A value must not itself contain something like %1, or the next call would
            // replace it there.
            filled = filled.arg(value);
        }
        QCOMPARE(filled, expected);
    }

    // Names of the product, of services and addresses read the same in every language.
    void namesReadTheSame_data() { addLanguageRows(); }
    void namesReadTheSame()
    {
        QFETCH(QString, code);
        QTranslator english;
        QVERIFY(english.load(LocaleProvider::translationFile(u"en"_qs)));
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        for (const char *id :
             { "appTitle", "dns", "dnsCloudflare", "dnsGoogle", "routesDomainSample", "linkImportDns" }) {
            QCOMPARE(language.translator().translate(nullptr, id), english.translate(nullptr, id));
        }
    }

    // No two countries of the locations list share a name in a language: a row copied over another
    // in a long table would list two countries alike and let a search find the wrong one.
    void countryNamesAreDistinct_data() { addLanguageRows(); }
    void countryNamesAreDistinct()
    {
        QFETCH(QString, code);
        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        QHash<QString, QString> idOfName;
        QStringList shared;
        for (const QString &id : englishIds()) {
            if (!id.startsWith(u"routesCountry")) {
                continue;
            }
            const QString name
                = language.translator().translate(nullptr, id.toLatin1().constData()).toCaseFolded();
            QVERIFY2(!name.isEmpty(), qPrintable(id));
            const auto known = idOfName.constFind(name);
            if (known != idOfName.cend()) {
                shared.append(*known + QStringLiteral(" and ") + id + QStringLiteral(": ") + name);
            }
            idOfName.insert(name, id);
        }
        QVERIFY(idOfName.size() > 1);
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u"\n")));
    }

    // No language shows another language's text where its own is expected. Every text with
    // letters carries letters of its language's script (Cyrillic for Russian and Kazakh, Arabic for
    // Persian, Han for Chinese; English has nothing but Latin), carries no letters of another
    // language's script, and a Kazakh text of two words or more is not the Russian one. Latin
    // beside a language's own script is fine ("VPN", "IPv6", "Pro"); whole texts left in Latin
    // are allowed only for the names above, the feature name "Kill Switch" in Russian and Kazakh,
    // "Wi-Fi" in Russian, Kazakh and Chinese, and the unit "Mbps" in Chinese.
    void textsAreInTheirLanguage_data() { addLanguageRows(); }
    void textsAreInTheirLanguage()
    {
        QFETCH(QString, code);
        const QHash<QString, QStringList> keptInLatin = {
            { u"ru"_qs, { u"killSwitch"_qs, u"trustedNetworksWifi"_qs } },
            { u"kk"_qs, { u"killSwitch"_qs, u"trustedNetworksWifi"_qs } },
            { u"zh"_qs, { u"speedTestUnit"_qs, u"trustedNetworksWifi"_qs } },
        };
        const QStringList names
            = { u"appTitle"_qs,           u"dns"_qs,          u"dnsCloudflare"_qs, u"dnsGoogle"_qs,
                u"routesDomainSample"_qs, u"linkImportDns"_qs };
        const QHash<QString, QString> scriptOf = {
            { u"ru"_qs, u"\\p{Cyrillic}"_qs }, { u"kk"_qs, u"\\p{Cyrillic}"_qs },
            { u"fa"_qs, u"\\p{Arabic}"_qs },   { u"zh"_qs, u"\\p{Han}"_qs },
            { u"en"_qs, u"\\p{Latin}"_qs },
        };
        const QRegularExpression own(scriptOf.value(code));
        QStringList foreignScripts;
        for (auto it = scriptOf.cbegin(); it != scriptOf.cend(); ++it) {
            if (it.value() != scriptOf.value(code) && it.key() != u"en") {
                foreignScripts.append(it.value());
            }
        }
        const QRegularExpression foreign(foreignScripts.join(u'|'));
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        static const QRegularExpression placeholder(QStringLiteral("%[1-9n]"));

        const InstalledLanguage language(code);
        QVERIFY(language.loaded());
        QTranslator russian;
        QVERIFY(russian.load(LocaleProvider::translationFile(u"ru"_qs)));

        QStringList wrong;
        for (const QString &id : englishIds()) {
            const QByteArray key = id.toLatin1();
            // Every plural form a language has.
            for (int n : { 1, 2, 5 }) {
                const QString translated
                    = language.translator().translate(nullptr, key.constData(), nullptr, n);
                const QString letters = QString(translated).remove(placeholder);
                if (!letters.contains(letter)) {
                    continue;
                }
                const bool allowed = names.contains(id) || keptInLatin.value(code).contains(id);
                const bool ownScript = letters.contains(own) || allowed;
                const bool russianInKazakh = code == u"kk" && !allowed && wordCount(letters) >= 2
                    && translated == russian.translate(nullptr, key.constData(), nullptr, n);
                if (!ownScript || letters.contains(foreign) || russianInKazakh) {
                    wrong.append(id + QStringLiteral(": ") + translated);
                    break;
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n")));
    }
};

// Translators and qtTrId need only the core application, so no GUI is started.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
