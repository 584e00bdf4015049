/*
 * Sits between a settings page in QML and the models that own the settings. Getters read the
 * models afresh at each call and turn their values into translated texts or picker rows; the
 * constructor forwards the models' change signals so that bindings read again. Setters pass the
 * new value on and emit no change signal themselves, so the page moves only when a model reports a
 * change. Setters that return a coroutine go through run() or runThen(), which deal with failures.
 * Each model may be absent: getters then give a neutral value and setters do nothing.
 */
#include "settings_controller.h"

#include "account/host_platform.h"
#include "account/user_agent.h"
#include "core/errors.h"
#include "core/log.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "tunnel/tunnel_config.h"
#include "tunnel/tunnel_error_text.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"
#include "ui/shell/language_change_watcher.h"

#include <QCoroTask>

namespace quorvi {

// Takes the tag as a parameter so that the text for a platform can be had while running on
// another. Only the exact tag "linux" has its own text; "windows" and any other tag share the
// general one.
QString SettingsController::systemKillSwitchSubtitleFor(const QString &platformTag)
{
    return platformTag == u"linux" ? qtTrId("systemKillSwitchDescLinux") : qtTrId("systemKillSwitchDesc");
}

QString SettingsController::systemKillSwitchSubtitle() const
{
    return systemKillSwitchSubtitleFor(HostPlatform::instance().tag());
}

namespace {
const Log log(lcUi, u"SettingsScreen: ");

// Runs a setter nobody awaits; a failure is logged (the model shows what it holds). A change that
// holds but could not be stored is announced, so that the screen can say it will not last.
QCoro::Task<> run(QCoro::Task<> setter, QString what, QPointer<SettingsController> self)
{
    // The callers drop the returned task, so an exception leaving this coroutine would reach
    // nobody. Both kinds therefore end here: a StoreError is logged and announced, anything else
    // is only logged.
    try {
        co_await setter;
    } catch (const StoreError &e) {
        logWarning(log, what + QStringLiteral(" not stored: ") + e.message());
        // The controller can be destroyed while the setter is suspended; the QPointer is null by
        // then, and only the log line remains.
        if (self) {
            Q_EMIT self->notStored();
        }
    } catch (...) {
        logWarning(log, what + QStringLiteral(" failed: ") + describeException(std::current_exception()));
    }
}

// Emits the signal once the setter is done, whether it succeeded or not, because run() lets no
// exception through. After a StoreError the order is notStored first, then the given signal.
QCoro::Task<> runThen(QCoro::Task<> setter, QString what, QPointer<SettingsController> self,
                      void (SettingsController::*signal)())
{
    co_await run(std::move(setter), std::move(what), self);
    if (self) {
        Q_EMIT(self->*signal)();
    }
}
} // namespace

SettingsController::SettingsController(QObject *parent)
    : SettingsController(
        ModelRegistry::instance().get<TunnelProvider>(), ModelRegistry::instance().get<ThemeProvider>(),
        ModelRegistry::instance().get<LocaleProvider>(), ModelRegistry::instance().get<LockProvider>(),
        ModelRegistry::instance().get<UpdateProvider>(), parent)
{
}

SettingsController::SettingsController(TunnelProvider *tunnel, ThemeProvider *theme, LocaleProvider *locale,
                                       LockProvider *lock, UpdateProvider *update, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_theme(theme)
    , m_locale(locale)
    , m_lock(lock)
    , m_update(update)
{
    // A model that is missing is simply not connected. Passing this as the context object ends
    // each connection together with the controller.
    if (m_tunnel) {
        connect(&m_tunnel->settings(), &TunnelSettings::tlsFingerprintOverrideChanged, this,
                &SettingsController::fingerprintChanged);
        // The engine's raw details are made into a readable text here, so the page can show the
        // signal's argument as it is.
        connect(m_tunnel, &TunnelProvider::autostartFailed, this,
                [this](const QString &details) { Q_EMIT autostartFailed(autostartFailureText(details)); });
    }
    if (m_theme) {
        connect(m_theme, &ThemeProvider::modeChanged, this, &SettingsController::themeChanged);
    }
    if (m_locale) {
        connect(m_locale, &LocaleProvider::localeChanged, this, &SettingsController::localeChanged);
    }
    if (m_lock) {
        connect(m_lock, &LockProvider::hasPinChanged, this, &SettingsController::lockChanged);
    }
    if (m_update) {
        connect(m_update, &UpdateProvider::stateChanged, this, &SettingsController::updateChanged);
        connect(m_update, &UpdateProvider::availableChanged, this, &SettingsController::updateChanged);
    }
    // Texts made here follow the interface language.
    auto *watcher = new LanguageChangeWatcher(this);
    // The getters call qtTrId when read, so a binding keeps the old language until its own notify
    // signal fires. That is why the signals of all groups are sent, though no model value has
    // changed; a new property with translated text needs its signal in this list too.
    connect(watcher, &LanguageChangeWatcher::languageChanged, this, [this] {
        Q_EMIT languageChanged();
        Q_EMIT fingerprintChanged();
        Q_EMIT themeChanged();
        Q_EMIT localeChanged();
        Q_EMIT lockChanged();
        Q_EMIT updateChanged();
    });
}

SettingsController::~SettingsController() = default;

QStringList SettingsController::fingerprintValues()
{
    return tlsFingerprintOverrideChoices();
}

QString SettingsController::fingerprint() const
{
    return m_tunnel ? m_tunnel->settings().tlsFingerprintOverride() : QString();
}

QString SettingsController::fingerprintText() const
{
    const QString value = fingerprint();
    return value.isEmpty() ? qtTrId("fingerprintOverrideAuto") : value;
}

// The empty value stays empty under "value" and only its "text" becomes the word for automatic, so
// a picked row can be passed straight to setFingerprint().
QVariantList SettingsController::fingerprintChoices() const
{
    QVariantList list;
    for (const QString &value : fingerprintValues()) {
        list.append(QVariantMap {
            { QStringLiteral("text"), value.isEmpty() ? qtTrId("fingerprintOverrideAuto") : value },
            { QStringLiteral("value"), value } });
    }
    return list;
}

// Without a theme model this reads as System. The number is the same one that themeChoices() puts
// under "value" and setThemeMode() accepts.
int SettingsController::themeMode() const
{
    return int(m_theme ? m_theme->mode() : ThemeProvider::Mode::System);
}

QString SettingsController::themeText() const
{
    switch (ThemeProvider::Mode(themeMode())) {
    case ThemeProvider::Mode::Light:
        return qtTrId("themeLight");
    case ThemeProvider::Mode::Dark:
        return qtTrId("themeDark");
    // System shares the final return with any number that matches no mode.
    case ThemeProvider::Mode::System:
        break;
    }
    return qtTrId("themeAuto");
}

QVariantList SettingsController::themeChoices() const
{
    // The ids reach qtTrId through a variable, where Qt's text extraction can't see them;
    // QT_TRID_NOOP at the calls below marks them for it.
    const auto choice = [](ThemeProvider::Mode mode, const char *id, const char *icon) {
        return QVariantMap { { QStringLiteral("text"), qtTrId(id) },
                             { QStringLiteral("value"), int(mode) },
                             { QStringLiteral("icon"), QString::fromLatin1(icon) } };
    };
    return { choice(ThemeProvider::Mode::System, QT_TRID_NOOP("themeAuto"), "brightness_auto"),
             choice(ThemeProvider::Mode::Light, QT_TRID_NOOP("themeLight"), "light_mode"),
             choice(ThemeProvider::Mode::Dark, QT_TRID_NOOP("themeDark"), "dark_mode") };
}

QString SettingsController::languageChoice() const
{
    return m_locale ? m_locale->locale() : QString();
}

QString SettingsController::languageText() const
{
    const QString choice = languageChoice();
    return choice.isEmpty() ? qtTrId("settingsLanguageSystem") : LocaleProvider::displayName(choice);
}

// The system's language comes first with an empty code, the same value languageChoice() gives when
// no language is chosen, so the current row can be found by comparing the two.
QVariantList SettingsController::languageChoices() const
{
    QVariantList list { QVariantMap { { QStringLiteral("text"), qtTrId("settingsLanguageSystem") },
                                      { QStringLiteral("value"), QString() } } };
    for (const QString &code : LocaleProvider::supportedLanguages()) {
        list.append(QVariantMap { { QStringLiteral("text"), LocaleProvider::displayName(code) },
                                  { QStringLiteral("value"), code } });
    }
    return list;
}

QString SettingsController::lockText() const
{
    return m_lock && m_lock->hasPin() ? qtTrId("lockAppLockOn") : qtTrId("lockAppLockDesc");
}

QString SettingsController::versionText() const
{
    const QString agent = UserAgent::value();
    // For an agent text ending in "/1.4.0" this gives "1.4.0". With no slash lastIndexOf returns
    // -1, the cut starts at 0 and the whole text is returned.
    return agent.mid(agent.lastIndexOf(u'/') + 1);
}

QString SettingsController::updateText() const
{
    if (!m_update) {
        return {};
    }
    //: %1: "v" followed by the version
    const QString available = qtTrId("updateAvailableTitle").arg(u'v' + m_update->availableVersion());
    // An Idle state can still have an update on offer, so it is treated like Available and
    // hasUpdate() decides. With version 1.4.0 the title is filled with "v1.4.0". While checking,
    // the text is empty and updateTrailing() shows the spinner instead.
    switch (m_update->state()) {
    case UpdateProvider::CheckState::Idle:
    case UpdateProvider::CheckState::Available:
        return m_update->hasUpdate() ? available : QString();
    case UpdateProvider::CheckState::Checking:
        return {};
    case UpdateProvider::CheckState::UpToDate:
        return qtTrId("updateUpToDate");
    case UpdateProvider::CheckState::Error:
        return qtTrId("updateCheckFailed");
    }
    return {};
}

// Branches on the same states as updateText(), and both are read again on updateChanged; keep the
// two in step when a state is added. UpToDate and Error need nothing at the row's end, as the text
// already tells the result.
SettingsController::UpdateTrailing SettingsController::updateTrailing() const
{
    if (!m_update) {
        return UpdateTrailing::None;
    }
    switch (m_update->state()) {
    case UpdateProvider::CheckState::Idle:
    case UpdateProvider::CheckState::Available:
        return m_update->hasUpdate() ? UpdateTrailing::Download : UpdateTrailing::None;
    case UpdateProvider::CheckState::Checking:
        return UpdateTrailing::Spinner;
    case UpdateProvider::CheckState::UpToDate:
    case UpdateProvider::CheckState::Error:
        break;
    }
    return UpdateTrailing::None;
}

void SettingsController::setVpnMode(bool on)
{
    if (m_tunnel) {
        m_tunnel->setDesktopVpnEnabled(on);
    }
}

// The model's setter is started here and run() waits for it, so this method returns before the
// outcome is known. The page hears of a failed store through notStored.
void SettingsController::setAutoConnect(bool on)
{
    if (m_tunnel) {
        run(m_tunnel->setAutoConnect(on), QStringLiteral("auto-connect"), this);
    }
}

void SettingsController::setAutostart(bool on)
{
    if (m_tunnel) {
        run(m_tunnel->setAutostart(on), QStringLiteral("autostart"), this);
    }
}

void SettingsController::setKillSwitch(bool on)
{
    if (m_tunnel) {
        run(m_tunnel->setKillSwitch(on), QStringLiteral("kill switch"), this);
    }
}

void SettingsController::setSystemKillSwitch(bool on)
{
    if (m_tunnel) {
        run(m_tunnel->setSystemKillSwitch(on), QStringLiteral("system kill switch"), this);
    }
}

void SettingsController::setFingerprint(const QString &value)
{
    if (m_tunnel) {
        runThen(m_tunnel->setTlsFingerprintOverride(value), QStringLiteral("TLS fingerprint"), this,
                &SettingsController::fingerprintApplied);
    }
}

void SettingsController::setThemeMode(int mode)
{
    // The number comes from QML and could be anything; one outside the range from System to Dark
    // is ignored rather than cast to a mode that doesn't exist.
    if (m_theme && mode >= int(ThemeProvider::Mode::System) && mode <= int(ThemeProvider::Mode::Dark)) {
        m_theme->setMode(ThemeProvider::Mode(mode));
    }
}

void SettingsController::setLanguage(const QString &code)
{
    if (m_locale) {
        m_locale->setLocale(code);
    }
}

void SettingsController::pressUpdate()
{
    if (!m_update) {
        return;
    }
    // The offer is tested first, so a known version opens its page even while a new check runs.
    // With no offer, a press during a check is ignored, so that no second check is started on top
    // of it.
    if (m_update->hasUpdate()) {
        m_update->openDownloadPage();
    } else if (m_update->state() != UpdateProvider::CheckState::Checking) {
        m_update->startCheckNow();
    }
}

} // namespace quorvi
