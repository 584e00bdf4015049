#pragma once

#include "update/update_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class AccountProvider;
class AppLifecycle;
class Clock;
class Preferences;

namespace platform {
class UrlOpener;
}

namespace updatekeys {
// The version the user dismissed (text) and the time of the last successful feed request
// (milliseconds since the epoch; 0 or less counts as none).
inline const QString snoozedVersion = QStringLiteral("update_snoozed_version");
inline const QString lastCheckMs = QStringLiteral("update_last_check_ms");
} // namespace updatekeys

// The app-wide model of update offers. It asks the account service's update feed whether a version
// newer than the running one exists: on its own at most once per `minInterval` (when the account's
// service address is first known or changes, when the application comes back to the foreground,
// and on a timer of the same period), and whenever the user asks (`checkNow`, whose outcome is
// `state`). A newer version is offered until the user dismisses it (`snooze`); the dismissed version
// is remembered across runs and hides that version only. The application never downloads anything:
// `openDownloadPage` hands the version's web page to the browser.
class UpdateProvider : public QObject
{
    Q_OBJECT
    // The outcome of the last check the user started; automatic checks never change it.
    Q_PROPERTY(CheckState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    // A version newer than the running one, found by the last successful check.
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY availableChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY availableChanged)
    Q_PROPERTY(QString availableUrl READ availableUrl NOTIFY availableChanged)
    // That version unless the user dismissed it: what the connect screen's banner offers.
    Q_PROPERTY(bool showBanner READ showBanner NOTIFY bannerChanged)
    Q_PROPERTY(QString bannerVersion READ bannerVersion NOTIFY bannerChanged)

public:
    enum class CheckState { Idle, Checking, UpToDate, Available, Error };
    Q_ENUM(CheckState)

    static constexpr std::chrono::milliseconds defaultMinInterval = std::chrono::hours(6);

    using ServiceFactory = std::function<std::unique_ptr<UpdateService>(const QString &baseUrl)>;
    // The language code of the interface, for the default download page.
    using LanguageSource = std::function<QString()>;

    struct Options
    {
        ServiceFactory serviceFactory; // null: an UpdateService over a fresh HTTP client
        const Clock *clock = nullptr; // null: the system clock
        platform::UrlOpener *urlOpener = nullptr; // null: the system's browser
        LanguageSource language; // null: "en"
        QString platform; // "": UserAgent::platform()
        QString runningVersion; // "": UserAgent::version()
        std::chrono::milliseconds minInterval = defaultMinInterval;
    };

    // Reads the two stored values. With a lifecycle, a return to the foreground runs maybeCheck().
    UpdateProvider(Preferences &preferences, AppLifecycle *lifecycle, Options options,
                   QObject *parent = nullptr);
    // With the production defaults.
    UpdateProvider(Preferences &preferences, AppLifecycle *lifecycle, QObject *parent = nullptr);
    ~UpdateProvider() override;

    CheckState state() const { return m_state; }
    bool checking() const { return m_checking; }
    const std::optional<UpdateInfo> &available() const { return m_available; }
    bool hasUpdate() const { return m_available.has_value(); }
    QString availableVersion() const { return m_available ? m_available->version : QString(); }
    QString availableUrl() const { return m_available ? m_available->url : QString(); }
    std::optional<UpdateInfo> bannerInfo() const;
    bool showBanner() const { return bannerInfo().has_value(); }
    QString bannerVersion() const { return showBanner() ? m_available->version : QString(); }
    std::optional<QString> snoozedVersion() const { return m_snoozed; }
    std::optional<qint64> lastCheckMs() const { return m_lastCheckMs; }
    // The feed's address in use ("" before an account service is known).
    QString baseUrl() const { return m_service ? m_service->baseUrl() : QString(); }

    // Follows the account's service address (now and after every change of it): a new address gets
    // a new feed client and an automatic check.
    void attachAccount(AccountProvider *account);
    // The same for a bare address (trimmed; "" or the address in use changes nothing).
    void attachServerUrl(const QString &baseUrl);

    // The automatic check: only when no successful check happened within `minInterval`. Never
    // throws; failures are logged and leave the last check as it was.
    QCoro::Task<> maybeCheck();
    // The user's check: `state` goes to Checking, then UpToDate, Available or Error. One that finds
    // a request running does not wait for it: it ends at once by the version already held.
    QCoro::Task<> checkNow();
    // Starts checkNow() without awaiting it.
    Q_INVOKABLE void startCheckNow();

    // Dismisses the offered version (remembered across runs); a higher version is offered again.
    Q_INVOKABLE void snooze();

    // The page to open for `info`: its own address, or <web origin>/<language>/download when it
    // has none. Null when the text does not parse as an address.
    static QUrl downloadPageUrl(const UpdateInfo &info, const QString &webOrigin, const QString &language);
    // Opens the offered version's download page in the browser; only https pages (http on loopback)
    // are opened. False when there is nothing to open or the address was refused.
    Q_INVOKABLE bool openDownloadPage();

    // Stops following the application's lifecycle and the timer.
    void dispose();

Q_SIGNALS:
    void stateChanged();
    void checkingChanged();
    void availableChanged();
    void bannerChanged();

private:
    // One feed request; throws what the request threw (nothing changes then).
    QCoro::Task<> check();
    void startMaybeCheck();
    void setState(CheckState state);
    void setChecking(bool checking);
    void setAvailable(std::optional<UpdateInfo> info);
    QString webOrigin() const;

    Preferences &m_preferences;
    Options m_options;
    const Clock &m_clock;
    platform::UrlOpener &m_urlOpener;
    QPointer<AppLifecycle> m_lifecycle;
    QPointer<AccountProvider> m_account;
    QMetaObject::Connection m_accountConnection;
    std::shared_ptr<UpdateService> m_service;
    QTimer m_timer;
    CheckState m_state = CheckState::Idle;
    bool m_checking = false;
    std::optional<UpdateInfo> m_available;
    std::optional<QString> m_snoozed;
    std::optional<qint64> m_lastCheckMs;
};

} // namespace quorvi
