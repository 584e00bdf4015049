/*
 * Turns a language choice, or the system's list of preferred languages, into one of five supported
 * codes and makes the application speak it. The constructor reads the stored choice and applies
 * it; setLocale replaces the choice, applies it, tells listeners and stores it last. Both go
 * through applyLanguage, which asks resolve for the code and swaps two translators and the layout
 * direction only when that code differs from the one held. Locale names are cut down to a bare
 * lower-case code before they are compared with the language table.
 */
#include "l10n/locale_provider.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace quorvi {

namespace {

const Log log(lcL10n, u"LocaleProvider: ");

const QString kEnglish = QStringLiteral("en");
const QString kPersian = QStringLiteral("fa");

struct Language
{
    QString code;
    QString displayName;
};

// The table is built on first use and then shared. Its order is what supportedLanguages returns,
// so moving a row moves the entry in the picker.
const QList<Language> &languages()
{
    static const QList<Language> list = {
        { QStringLiteral("en"), QStringLiteral("English") },
        { QStringLiteral("ru"), QStringLiteral("Русский") },
        { QStringLiteral("zh"), QStringLiteral("中文") },
        { QStringLiteral("fa"), QStringLiteral("فارسی") },
        { QStringLiteral("kk"), QStringLiteral("Қазақша") },
    };
    return list;
}

QStringList systemUiLanguages()
{
    return QLocale::system().uiLanguages();
}

// An empty or malformed stored value counts as no choice.
std::optional<QString> normalizedChoice(const QString &value)
{
    const QString code = LocaleProvider::languageCodeOf(value);
    if (code.isEmpty()) {
        return std::nullopt;
    }
    return code;
}

} // namespace

// An empty std::function throws when called, so a missing source is replaced by the system one
// here. m_languageCode is still empty at this point and resolve never returns an empty code, so
// this first applyLanguage call does install translations.
LocaleProvider::LocaleProvider(Preferences &preferences, UiLanguagesSource uiLanguages, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_uiLanguages(uiLanguages ? std::move(uiLanguages) : UiLanguagesSource(systemUiLanguages))
{
    if (const auto stored = m_preferences.getString(localekeys::locale)) {
        m_choice = normalizedChoice(*stored);
    }
    applyLanguage();
}

LocaleProvider::~LocaleProvider() = default;

QStringList LocaleProvider::supportedLanguages()
{
    QStringList codes;
    for (const Language &language : languages()) {
        codes.append(language.code);
    }
    return codes;
}

bool LocaleProvider::isSupported(const QString &languageCode)
{
    for (const Language &language : languages()) {
        if (language.code == languageCode) {
            return true;
        }
    }
    return false;
}

// Cuts at the first '-' or '_': "zh_Hans-CN" stops at index 2 and gives "zh". A name that starts
// with a separator, such as "-US", gives an empty code, which normalizedChoice takes as no choice.
QString LocaleProvider::languageCodeOf(const QString &locale)
{
    const QString trimmed = locale.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end) != u'-' && trimmed.at(end) != u'_') {
        ++end;
    }
    return trimmed.left(end).toLower();
}

// An explicit choice ends the search even when it is unsupported: "de" gives "en" although the
// system may prefer Russian. Without a choice, { "de-DE", "ru-RU" } skips German and gives "ru".
QString LocaleProvider::resolve(const std::optional<QString> &choice, const QStringList &uiLanguages)
{
    if (choice && !choice->isEmpty()) {
        const QString code = languageCodeOf(*choice);
        return isSupported(code) ? code : kEnglish;
    }
    for (const QString &preferred : uiLanguages) {
        const QString code = languageCodeOf(preferred);
        if (isSupported(code)) {
            return code;
        }
    }
    return kEnglish;
}

QString LocaleProvider::displayName(const QString &languageCode)
{
    if (languageCode.isEmpty()) {
        return QStringLiteral("System");
    }
    for (const Language &language : languages()) {
        if (language.code == languageCode) {
            return language.displayName;
        }
    }
    return languageCode;
}

Qt::LayoutDirection LocaleProvider::layoutDirection() const
{
    return m_languageCode == kPersian ? Qt::RightToLeft : Qt::LeftToRight;
}

QString LocaleProvider::translationFile(const QString &languageCode)
{
    return QStringLiteral(":/i18n/quorvi_%1.qm").arg(languageCode);
}

bool LocaleProvider::setLocale(const QString &languageCode)
{
    m_choice = normalizedChoice(languageCode);
    // Taken before applyLanguage, which overwrites the code that layoutDirection() is computed
    // from.
    const Qt::LayoutDirection direction = layoutDirection();
    const bool languageSwitched = applyLanguage();
    // The direction first: a layout takes the direction it lays out in when its items change, and
    // keeps it, so the window must be mirrored before any text in it changes.
    if (layoutDirection() != direction) {
        Q_EMIT layoutDirectionChanged();
    }
    // Sent even when the language in effect stays the same: picking "fa" on a system that already
    // resolved to "fa" changes the choice but not the texts, so languageChanged is not sent.
    Q_EMIT localeChanged();
    if (languageSwitched) {
        Q_EMIT languageChanged();
    }
    // Storing comes last, so a failed write only affects the return value; the new language is
    // already in use.
    try {
        if (m_choice) {
            m_preferences.setString(localekeys::locale, *m_choice);
        } else {
            m_preferences.remove(localekeys::locale);
        }
        return true;
    } catch (const StoreError &e) {
        logWarning(log, QStringLiteral("storing the language failed: ") + e.message());
        return false;
    }
}

bool LocaleProvider::applyLanguage()
{
    const QString code = resolve(m_choice, m_uiLanguages());
    if (code == m_languageCode) {
        return false;
    }
    // Set before the work below because layoutDirection() reads it at the end of this method.
    m_languageCode = code;

    QCoreApplication::removeTranslator(&m_translator);
    if (m_translator.load(translationFile(code))) {
        QCoreApplication::installTranslator(&m_translator);
    } else {
        logWarning(log, QStringLiteral("no translations for ") + code);
    }
    // Qt's own texts: beside the executable where a deployment put them, else Qt's installation.
    // English needs none, and Kazakh has none.
    QCoreApplication::removeTranslator(&m_qtTranslator);
    if (code != kEnglish) {
        const QStringList folders { QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath) };
        // The first folder with a matching file wins, for example qt_ru.qm for "ru", so files
        // shipped with the application take precedence over those of the Qt installation.
        for (const QString &folder : folders) {
            if (m_qtTranslator.load(QLocale(code), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
                QCoreApplication::installTranslator(&m_qtTranslator);
                break;
            }
        }
    }
    // The cast gives null without a GUI application, and the direction is then left alone.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        app->setLayoutDirection(layoutDirection());
    }
    return true;
}

} // namespace quorvi
