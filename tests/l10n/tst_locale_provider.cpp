/*
 * Checks how LocaleProvider picks the language in effect from a stored choice and the system's
 * language list, and what it changes when that choice changes. The provider is given a
 * MemoryPreferences and a fixed language list, so no case depends on the machine it runs on.
 * Results are read from the provider and also from state shared by the whole process: the
 * translations behind qtTrId() and QGuiApplication::layoutDirection(). Providers are local to a
 * test, declared after the preferences they write to, so they are destroyed first and take their
 * translations with them.
 */
#include "l10n/locale_provider.h"
#include "support/memory_preferences.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quorvi;

namespace {

// The list is captured by value, since callers pass temporaries that are gone before the provider
// may ask for it.
LocaleProvider::UiLanguagesSource fixedUiLanguages(const QStringList &languages)
{
    return [languages] { return languages; };
}

// "Cancel" in each language: shows which translations the application is using.
QString cancelIn(const QString &code)
{
    // A code without an entry gives an empty string, so a new row in resolution_data() for another
    // language needs its text here as well.
    static const QHash<QString, QString> texts = {
        { QStringLiteral("en"), QStringLiteral("Cancel") },
        { QStringLiteral("ru"), QStringLiteral("Отмена") },
        { QStringLiteral("zh"), QStringLiteral("取消") },
        { QStringLiteral("fa"), QStringLiteral("لغو") },
        { QStringLiteral("kk"), QStringLiteral("Бас тарту") },
    };
    return texts.value(code);
}

} // namespace

class TestLocaleProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stored choice and the system's preferred languages → the language in effect.
    void resolution_data()
    {
        // A QVariant can express three cases that a QString cannot: no key at all (invalid), a
        // text, and a value of the wrong type such as 42.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("expected");

        QTest::newRow("system Persian") << QVariant() << QStringList { u"fa-IR"_qs, u"en-US"_qs } << u"fa"_qs;
        QTest::newRow("system German falls back to English")
            << QVariant() << QStringList { u"de-DE"_qs, u"de"_qs } << u"en"_qs;
        // The list is walked in order: de-DE has no translation and is passed over, kk-KZ matches
        // as "kk", and ru-RU after it no longer counts.
        QTest::newRow("first supported system language")
            << QVariant() << QStringList { u"de-DE"_qs, u"kk-KZ"_qs, u"ru-RU"_qs } << u"kk"_qs;
        QTest::newRow("script and region are ignored")
            << QVariant() << QStringList { u"zh-Hans-CN"_qs } << u"zh"_qs;
        QTest::newRow("POSIX spelling") << QVariant() << QStringList { u"ru_RU"_qs } << u"ru"_qs;
        QTest::newRow("no system languages") << QVariant() << QStringList {} << u"en"_qs;
        QTest::newRow("stored choice wins") << QVariant(u"ru"_qs) << QStringList { u"fa-IR"_qs } << u"ru"_qs;
        // An unsupported text is still a choice, so it gives English even though Russian is
        // supported and preferred by the system. The next two rows differ: a number or an empty
        // text counts as no choice.
        QTest::newRow("stored unsupported choice gives English, not the system language")
            << QVariant(u"de"_qs) << QStringList { u"ru-RU"_qs } << u"en"_qs;
        QTest::newRow("stored wrong type follows the system")
            << QVariant(42) << QStringList { u"kk"_qs } << u"kk"_qs;
        QTest::newRow("stored empty text follows the system")
            << QVariant(u""_qs) << QStringList { u"zh-TW"_qs } << u"zh"_qs;
    }
    void resolution()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, system);
        QFETCH(QString, expected);

        MemoryPreferences preferences;
        // An empty text is still a valid QVariant, so that row does write its value; the key stays
        // absent just for the rows that pass QVariant().
        if (stored.isValid()) {
            preferences.setRaw(localekeys::locale, stored);
        }
        const LocaleProvider provider(preferences, fixedUiLanguages(system));

        QCOMPARE(provider.languageCode(), expected);
        // No setLocale() has been called, so this passes only if constructing the provider already
        // installed the translations.
        QCOMPARE(qtTrId("cancel"), cancelIn(expected));
        const Qt::LayoutDirection direction = expected == u"fa" ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(provider.layoutDirection(), direction);
        QCOMPARE(QGuiApplication::layoutDirection(), direction);
    }

    void storedChoiceIsKept()
    {
        MemoryPreferences preferences({ { localekeys::locale, u"de"_qs } });
        const LocaleProvider provider(preferences, fixedUiLanguages({ u"ru-RU"_qs }));
        // The choice stays "de" although the language in effect is English, and a code without a
        // known name is displayed as it is.
        QCOMPARE(provider.choice(), std::optional<QString>(u"de"_qs));
        QCOMPARE(provider.currentDisplayName(), u"de"_qs);
    }

    void setLocaleStoresNotifiesAndSwitchesLanguage()
    {
        MemoryPreferences preferences;
        // Held by pointer so that the test can destroy the provider at the end and look at what
        // remains.
        auto provider = std::make_unique<LocaleProvider>(preferences, fixedUiLanguages({ u"en-GB"_qs }));
        QSignalSpy changed(provider.get(), &LocaleProvider::localeChanged);
        QSignalSpy languageChanged(provider.get(), &LocaleProvider::languageChanged);
        QCOMPARE(provider->locale(), QString());
        QCOMPARE(provider->currentDisplayName(), u"System"_qs);

        // The new texts are in place by the time listeners hear of the change.
        QString cancelWhenNotified;
        // The slot runs inside setLocale(), so it records the text as a listener sees it at that
        // moment, not after the call has returned.
        connect(provider.get(), &LocaleProvider::languageChanged, this,
                [&] { cancelWhenNotified = qtTrId("cancel"); });

        QVERIFY(provider->setLocale(u"ru"_qs));
        QCOMPARE(preferences.getString(localekeys::locale), std::optional<QString>(u"ru"_qs));
        QCOMPARE(provider->currentDisplayName(), u"Русский"_qs);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(languageChanged.count(), 1);
        QCOMPARE(cancelWhenNotified, u"Отмена"_qs);
        // Qt's own texts (standard buttons, file dialogs) follow.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), u"Сохранить"_qs);

        // "System" removes the key and follows the system language again.
        QVERIFY(provider->setLocale(QString()));
        QVERIFY(!preferences.contains(localekeys::locale));
        QCOMPARE(provider->choice(), std::nullopt);
        QCOMPARE(provider->languageCode(), u"en"_qs);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(languageChanged.count(), 2);
        QCOMPARE(qtTrId("cancel"), u"Cancel"_qs);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), u"Save"_qs);

        // Choosing the language already in effect is stored and notified, but nothing is retranslated.
        QVERIFY(provider->setLocale(u"en"_qs));
        QCOMPARE(preferences.getString(localekeys::locale), std::optional<QString>(u"en"_qs));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(languageChanged.count(), 2);

        // Persian turns the layout right to left; leaving it turns it back.
        provider->setLocale(u"fa"_qs);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        provider->setLocale(u"kk"_qs);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(qtTrId("cancel"), u"Бас тарту"_qs);

        // The model takes its translations with it.
        provider.reset();
        // With no translation found, qtTrId() returns the id itself, hence the lower-case text.
        QCOMPARE(qtTrId("cancel"), u"cancel"_qs);
    }

    // A change of direction is said on its own, and before any other change: the window mirrors
    // itself before its texts change. A switch between two languages of one direction says none.
    void directionIsSaidFirst()
    {
        MemoryPreferences preferences;
        LocaleProvider provider(preferences, fixedUiLanguages({ u"en-US"_qs }));
        QStringList said;
        // The three slots append to one list because the order between different signals matters
        // here, which separate spies would not show.
        QObject::connect(&provider, &LocaleProvider::layoutDirectionChanged, &provider,
                         [&] { said << u"direction"_qs; });
        QObject::connect(&provider, &LocaleProvider::localeChanged, &provider, [&] { said << u"locale"_qs; });
        QObject::connect(&provider, &LocaleProvider::languageChanged, &provider,
                         [&] { said << u"language"_qs; });

        QVERIFY(provider.setLocale(u"fa"_qs));
        QCOMPARE(provider.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(said, (QStringList { u"direction"_qs, u"locale"_qs, u"language"_qs }));
        said.clear();
        QVERIFY(provider.setLocale(u"ru"_qs));
        QCOMPARE(provider.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(said, (QStringList { u"direction"_qs, u"locale"_qs, u"language"_qs }));
        said.clear();
        QVERIFY(provider.setLocale(u"kk"_qs));
        QCOMPARE(said, (QStringList { u"locale"_qs, u"language"_qs }));
    }

    void failedWriteKeepsTheChoiceForThisRun()
    {
        MemoryPreferences preferences({ { localekeys::locale, u"ru"_qs } });
        LocaleProvider provider(preferences, fixedUiLanguages({ u"en-US"_qs }));
        QSignalSpy changed(&provider, &LocaleProvider::localeChanged);
        preferences.setFailWrites(true);

        // The result reports the failed write, yet the choice in memory changes and is announced.
        // The store still holds "ru", so memory and store differ from here on.
        QVERIFY(!provider.setLocale(QString()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(provider.choice(), std::nullopt);
        QCOMPARE(provider.languageCode(), u"en"_qs);
        QCOMPARE(preferences.getString(localekeys::locale), std::optional<QString>(u"ru"_qs));
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system") << QString() << u"System"_qs;
        QTest::newRow("en") << u"en"_qs << u"English"_qs;
        QTest::newRow("ru") << u"ru"_qs << u"Русский"_qs;
        QTest::newRow("zh") << u"zh"_qs << u"中文"_qs;
        QTest::newRow("fa") << u"fa"_qs << u"فارسی"_qs;
        QTest::newRow("kk") << u"kk"_qs << u"Қазақша"_qs;
        // A code without a name comes back unchanged, so the user still sees something for a
        // stored choice that is not supported.
        QTest::newRow("unsupported") << u"de"_qs << u"de"_qs;
    }
    void displayName()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(LocaleProvider::displayName(code), expected);
    }
};

// This main creates a GUI application object, to which the layout direction checked above belongs.
QTEST_MAIN(TestLocaleProvider)
#include "tst_locale_provider.moc"
