#pragma once

#include "theme/theme_provider.h"
#include "update/update_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace quorvi {

class AccountProvider;
class LocaleProvider;
class LockProvider;
class TunnelProvider;

// The settings tab: the texts its rows show that follow from the models (the TLS fingerprint, the
// look, the language, the app lock, the version and the update row), the choices of its pickers,
// and its actions, each handed to the model that owns the setting. The page keeps no setting of
// its own: a row shows what its model holds after the change (a refused change springs back).
class SettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the system kill switch is on this platform.
    Q_PROPERTY(QString systemKillSwitchSubtitle READ systemKillSwitchSubtitle NOTIFY languageChanged)
    Q_PROPERTY(QString fingerprintText READ fingerprintText NOTIFY fingerprintChanged)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY fingerprintChanged)
    Q_PROPERTY(QVariantList fingerprintChoices READ fingerprintChoices NOTIFY languageChanged)
    Q_PROPERTY(int themeMode READ themeMode NOTIFY themeChanged)
    Q_PROPERTY(QString themeText READ themeText NOTIFY themeChanged)
    Q_PROPERTY(QVariantList themeChoices READ themeChoices NOTIFY languageChanged)
    // The stored language choice ("" for the system's) and its name.
    Q_PROPERTY(QString languageChoice READ languageChoice NOTIFY localeChanged)
    Q_PROPERTY(QString languageText READ languageText NOTIFY localeChanged)
    Q_PROPERTY(QVariantList languageChoices READ languageChoices NOTIFY languageChanged)
    Q_PROPERTY(QString lockText READ lockText NOTIFY lockChanged)
    // The version of this build (the User-Agent text after its last "/").
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    // The update row: what it says under its title, and what it shows at its end.
    Q_PROPERTY(QString updateText READ updateText NOTIFY updateChanged)
    Q_PROPERTY(UpdateTrailing updateTrailing READ updateTrailing NOTIFY updateChanged)

public:
    // The system kill switch's subtitle for a platform tag ("windows", "linux").
    static QString systemKillSwitchSubtitleFor(const QString &platformTag);
    QString systemKillSwitchSubtitle() const;
    enum class UpdateTrailing { None, Spinner, Download };
    Q_ENUM(UpdateTrailing)

    // Reads the registered models.
    explicit SettingsController(QObject *parent = nullptr);
    SettingsController(TunnelProvider *tunnel, ThemeProvider *theme, LocaleProvider *locale,
                       LockProvider *lock, UpdateProvider *update, QObject *parent = nullptr);
    ~SettingsController() override;

    // The fingerprints offered, "" (automatic) first.
    static QStringList fingerprintValues();

    QString fingerprint() const;
    QString fingerprintText() const;
    QVariantList fingerprintChoices() const;
    int themeMode() const;
    QString themeText() const;
    QVariantList themeChoices() const;
    QString languageChoice() const;
    QString languageText() const;
    QVariantList languageChoices() const;
    QString lockText() const;
    QString versionText() const;
    QString updateText() const;
    UpdateTrailing updateTrailing() const;

    Q_INVOKABLE void setVpnMode(bool on);
    Q_INVOKABLE void setAutoConnect(bool on);
    Q_INVOKABLE void setAutostart(bool on);
    Q_INVOKABLE void setKillSwitch(bool on);
    Q_INVOKABLE void setSystemKillSwitch(bool on);
    // Resolves when the model has the new value (the picker closes then).
    Q_INVOKABLE void setFingerprint(const QString &value);
    Q_INVOKABLE void setThemeMode(int mode);
    // "" follows the system's language.
    Q_INVOKABLE void setLanguage(const QString &code);
    // The update row: with a version on offer it opens its download page, otherwise it checks.
    Q_INVOKABLE void pressUpdate();

Q_SIGNALS:
    void fingerprintChanged();
    void themeChanged();
    void localeChanged();
    void languageChanged();
    void lockChanged();
    void updateChanged();
    // A setter has finished (its sheet may close).
    void fingerprintApplied();
    // A changed setting holds for this run but could not be stored.
    void notStored();
    // The engine refused a change of "start with the system": the text says so, with the engine's
    // reason, for a notice (the switch is back already).
    void autostartFailed(const QString &text);

private:
    QPointer<TunnelProvider> m_tunnel;
    QPointer<ThemeProvider> m_theme;
    QPointer<LocaleProvider> m_locale;
    QPointer<LockProvider> m_lock;
    QPointer<UpdateProvider> m_update;
};

} // namespace quorvi
