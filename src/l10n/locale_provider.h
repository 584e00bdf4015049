#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <optional>

namespace quorvi {

class Preferences;

// Storage key of the language choice (preferences store): a language code, absent for "System".
namespace localekeys {
inline const QString locale = QStringLiteral("locale");
} // namespace localekeys

// The app-wide model of the interface language.
//
// It holds the user's choice (a language code, or none to follow the system), resolves it to one
// of the supported languages and installs that language's translations on the application, so that
// qtTrId/qsTrId return its texts, together with Qt's own translations of that language (file and
// standard dialogs, standard buttons) where Qt has them. Only one language of this model is
// installed at a time.
//
// Resolution: a supported choice is used as is; any other choice falls back to English. With no
// choice, the first of the system's preferred languages whose language code is supported wins, and
// English when none is. Locales are compared by language code only ("fa-IR" is "fa").
class LocaleProvider final : public QObject
{
    Q_OBJECT
    // The chosen language code as stored, or "" when the system language is followed.
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(QString currentDisplayName READ currentDisplayName NOTIFY localeChanged)
    // The language in effect: one of supportedLanguages, never empty (English when nothing else
    // fits), so that screens pass it on as it is.
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY layoutDirectionChanged)
    Q_PROPERTY(QStringList supportedLanguages READ supportedLanguages CONSTANT)

public:
    // The system's preferred languages, most preferred first (QLocale::uiLanguages() by default).
    // It is asked whenever the language is resolved: at creation and at each setLocale.
    using UiLanguagesSource = std::function<QStringList()>;

    // Reads the stored choice and installs the resolved language's translations at once, so that
    // the first frame is already in the right language.
    explicit LocaleProvider(Preferences &preferences, UiLanguagesSource uiLanguages = {},
                            QObject *parent = nullptr);
    ~LocaleProvider() override;

    // "en", "ru", "zh", "fa", "kk": the order of the language picker after "System".
    static QStringList supportedLanguages();
    static bool isSupported(const QString &languageCode);

    // The language code of a locale name: "fa-IR", "fa_IR" and "FA" all give "fa".
    static QString languageCodeOf(const QString &locale);

    // The language in effect for a choice (none or "" for the system) and the system's languages.
    static QString resolve(const std::optional<QString> &choice, const QStringList &uiLanguages);

    // "System" for none (or ""), the language's own name for a supported code, otherwise the code.
    Q_INVOKABLE static QString displayName(const QString &languageCode);

    std::optional<QString> choice() const { return m_choice; }
    QString locale() const { return m_choice.value_or(QString()); }
    QString currentDisplayName() const { return displayName(locale()); }
    QString languageCode() const { return m_languageCode; }
    Qt::LayoutDirection layoutDirection() const;

    // Sets the choice ("" for the system language), switches the translations when the language in
    // effect changes, notifies, then stores the code under "locale" or removes the key for "".
    // False when the store could not be written; the choice still holds for this run.
    Q_INVOKABLE bool setLocale(const QString &languageCode);

    // The ".qm" resource of a supported language.
    static QString translationFile(const QString &languageCode);

Q_SIGNALS:
    // The choice was set (also when it is the one already held).
    void localeChanged();
    // The language in effect has changed and its translations are installed: the window should
    // retranslate (QQmlEngine::retranslate).
    void languageChanged();
    // The direction of the language in effect has changed. Said before localeChanged and
    // languageChanged, so that the window is mirrored (or no longer) before any of its texts
    // changes and its layouts are redone.
    void layoutDirectionChanged();

private:
    // Resolves the language in effect and installs its translations; true when it changed.
    bool applyLanguage();

    Preferences &m_preferences;
    UiLanguagesSource m_uiLanguages;
    std::optional<QString> m_choice;
    QString m_languageCode;
    QTranslator m_translator;
    QTranslator m_qtTranslator;
};

} // namespace quorvi
