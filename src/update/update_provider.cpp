/*
 * Decides when to ask the update feed, and turns its answer into an offer, a banner and a state
 * for the interface. Address changes, returns to the foreground and the timer go through
 * maybeCheck, which honours the minimum interval; the user's request goes through checkNow, which
 * ignores it and reports its outcome. Both end in check, which allows one request at a time and
 * alone replaces the offered version. The banner is derived from that version and the dismissed
 * one, so either change may have to announce it. Coroutines guard against the provider being
 * destroyed while they wait.
 */
#include "update/update_provider.h"

#include "account/account_provider.h"
#include "account/user_agent.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "platform/app_lifecycle.h"
#include "platform/url_opener.h"

namespace quorvi {

namespace {
const Log log(lcUpdate, u"UpdateProvider: ");

// Runs a task nobody awaits; what it throws is logged.
QCoro::Task<> detached(QCoro::Task<> task, QString what)
{
    // The caller drops the returned task, so an exception left in it would be lost without a
    // trace.
    try {
        co_await task;
    } catch (...) {
        logWarning(log, what + QStringLiteral(" failed: ") + describeException(std::current_exception()));
    }
}
} // namespace

// Members are initialised in the order the class declares them, so m_options must stay declared
// before m_clock and m_urlOpener, which read it. The options argument has been moved from by then.
UpdateProvider::UpdateProvider(Preferences &preferences, AppLifecycle *lifecycle, Options options,
                               QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_options(std::move(options))
    , m_clock(m_options.clock ? *m_options.clock : Clock::system())
    , m_urlOpener(m_options.urlOpener ? *m_options.urlOpener : platform::UrlOpener::system())
    , m_lifecycle(lifecycle)
{
    if (!m_options.serviceFactory) {
        m_options.serviceFactory
            = [](const QString &baseUrl) { return std::make_unique<UpdateService>(baseUrl); };
    }
    if (m_options.platform.isEmpty()) {
        m_options.platform = UserAgent::platform();
    }
    if (m_options.runningVersion.isEmpty()) {
        m_options.runningVersion = UserAgent::version();
    }

    m_snoozed = m_preferences.getString(updatekeys::snoozedVersion);
    const auto last = m_preferences.getInt(updatekeys::lastCheckMs);
    // Without a positive stored time m_lastCheckMs stays empty, and the first maybeCheck is not
    // held back by the interval.
    if (last && *last > 0) {
        m_lastCheckMs = *last;
    }

    if (m_lifecycle) {
        connect(m_lifecycle, &AppLifecycle::backgroundChanged, this, [this](bool inBackground) {
            if (!inBackground) {
                startMaybeCheck();
            }
        });
    }
    // A client left running for days still hears of a new version; maybeCheck keeps to the period.
    m_timer.setInterval(m_options.minInterval);
    connect(&m_timer, &QTimer::timeout, this, &UpdateProvider::startMaybeCheck);
    m_timer.start();
}

UpdateProvider::UpdateProvider(Preferences &preferences, AppLifecycle *lifecycle, QObject *parent)
    : UpdateProvider(preferences, lifecycle, Options(), parent)
{
}

UpdateProvider::~UpdateProvider() = default;

std::optional<UpdateInfo> UpdateProvider::bannerInfo() const
{
    // Compares for equality, not order: with 1.4.0 dismissed, an available 1.4.0 gives no banner,
    // while 1.5.0 does.
    if (!m_available || (m_snoozed && *m_snoozed == m_available->version)) {
        return std::nullopt;
    }
    return m_available;
}

void UpdateProvider::attachAccount(AccountProvider *account)
{
    // The address signal calls this method again with the same account, which skips the
    // reconnecting and only reads the address anew. A null account drops the connection but keeps
    // the current service.
    if (m_account != account) {
        disconnect(m_accountConnection);
        m_account = account;
        if (account) {
            m_accountConnection = connect(account, &AccountProvider::serverUrlChanged, this,
                                          [this] { attachAccount(m_account); });
        }
    }
    if (account) {
        attachServerUrl(account->serverUrlText());
    }
}

void UpdateProvider::attachServerUrl(const QString &baseUrl)
{
    const QString trimmed = baseUrl.trimmed();
    if (trimmed.isEmpty() || (m_service && m_service->baseUrl() == trimmed)) {
        return;
    }
    // Replaces the client even while a request is running; check notices the switch when the old
    // one answers.
    m_service = m_options.serviceFactory(trimmed);
    startMaybeCheck();
}

// The task can be dropped without a wrapper such as detached because maybeCheck catches what check
// throws.
void UpdateProvider::startMaybeCheck()
{
    maybeCheck();
}

QCoro::Task<> UpdateProvider::maybeCheck()
{
    QPointer<UpdateProvider> self(this);
    const qint64 now = m_clock.nowMs();
    // A last check "in the future" (the clock was set back) does not hold checks off.
    if (m_lastCheckMs && now >= *m_lastCheckMs
        && now - *m_lastCheckMs < qint64(m_options.minInterval.count())) {
        co_return;
    }
    try {
        co_await check();
    } catch (...) {
        if (self) {
            logWarning(log,
                       QStringLiteral("update check failed: ") + describeException(std::current_exception()));
        }
    }
}

QCoro::Task<> UpdateProvider::checkNow()
{
    QPointer<UpdateProvider> self(this);
    setState(CheckState::Checking);
    if (!m_service) {
        // Nothing was asked: that is no "up to date".
        logDebug(log, QStringLiteral("no update feed to ask yet"));
        setState(CheckState::Error);
        co_return;
    }
    try {
        co_await check();
    } catch (...) {
        if (self) {
            logWarning(log,
                       QStringLiteral("update check failed: ") + describeException(std::current_exception()));
            setState(CheckState::Error);
        }
        co_return;
    }
    // Taken from the version held after the check, since check itself returns no result.
    if (self) {
        setState(m_available ? CheckState::Available : CheckState::UpToDate);
    }
}

void UpdateProvider::startCheckNow()
{
    detached(checkNow(), QStringLiteral("update check"));
}

QCoro::Task<> UpdateProvider::check()
{
    const QString &platform = m_options.platform;
    // m_checking keeps requests from overlapping; the caller that comes second returns at once
    // without an error.
    if (!m_service || platform == u"web" || platform == u"unknown" || m_checking) {
        co_return;
    }
    QPointer<UpdateProvider> self(this);
    // The client stays alive for this request even if a new address replaces it meanwhile.
    const std::shared_ptr<UpdateService> service = m_service;
    setChecking(true);
    std::optional<UpdateInfo> fetched;
    try {
        fetched = co_await service->fetchLatest(platform);
    } catch (...) {
        if (self) {
            // Without this reset a single failed request would make each later check return at the
            // guard above.
            setChecking(false);
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    if (service != m_service) {
        // The account moved to another service while this one answered: ask the new one instead.
        setChecking(false);
        // The flag had to be cleared first, or the new check would return at its own guard. The
        // late answer is discarded and the last check time stays unchanged, so the interval is not
        // restarted by it.
        startMaybeCheck();
        co_return;
    }
    const qint64 now = m_clock.nowMs();
    // Set in memory before it is stored, so the interval holds for this run even when the store
    // fails.
    m_lastCheckMs = now;
    try {
        m_preferences.setInt(updatekeys::lastCheckMs, now);
    } catch (const StoreError &error) {
        logWarning(log, QStringLiteral("the time of the check was not stored: ") + error.message());
    }
    std::optional<UpdateInfo> candidate = fetched;
    // A feed answer that is not newer becomes "no update" and so also withdraws an earlier offer.
    // A running version of 0.0.0 is never offered anything.
    if (candidate
        && (m_options.runningVersion == u"0.0.0"
            || !UpdateService::isNewer(candidate->version, m_options.runningVersion))) {
        candidate.reset();
    }
    // Done before the checking flag falls, so whoever reacts to checkingChanged already sees the
    // new offer.
    setAvailable(std::move(candidate));
    setChecking(false);
}

void UpdateProvider::snooze()
{
    if (!m_available) {
        return;
    }
    // Read before m_snoozed changes, because the assignment is what hides the banner. Dismissing
    // the same version twice therefore signals only once, and hasUpdate stays true throughout.
    const bool wasShown = showBanner();
    m_snoozed = m_available->version;
    if (wasShown) {
        Q_EMIT bannerChanged();
    }
    try {
        m_preferences.setString(updatekeys::snoozedVersion, *m_snoozed);
    } catch (const StoreError &error) {
        logWarning(log, QStringLiteral("the dismissed version was not stored: ") + error.message());
    }
}

QUrl UpdateProvider::downloadPageUrl(const UpdateInfo &info, const QString &webOrigin,
                                     const QString &language)
{
    // The slash is added here, so the origin must come without one at its end. StrictMode rejects
    // malformed text instead of repairing it, and the result is then a null address.
    const QString text
        = info.url.isEmpty() ? webOrigin + u'/' + language + QStringLiteral("/download") : info.url;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

bool UpdateProvider::openDownloadPage()
{
    if (!m_available) {
        return false;
    }
    const QString language = m_options.language ? m_options.language() : QStringLiteral("en");
    const QUrl url = downloadPageUrl(*m_available, webOrigin(), language);
    return !url.isEmpty() && m_urlOpener.open(url);
}

QString UpdateProvider::webOrigin() const
{
    if (m_account) {
        return m_account->webOrigin();
    }
    QString origin = baseUrl();
    // Without an account the origin is derived from the feed address by cutting the four
    // characters of a trailing "/api"; other addresses are used as they are.
    if (origin.endsWith(u"/api")) {
        origin.chop(4);
    }
    return origin;
}

// A running request is not cancelled, and the account connection stays, so a changed address can
// still start a check.
void UpdateProvider::dispose()
{
    if (m_lifecycle) {
        disconnect(m_lifecycle, nullptr, this, nullptr);
        m_lifecycle = nullptr;
    }
    m_timer.stop();
}

void UpdateProvider::setState(CheckState state)
{
    // Signals only real changes, and only after the assignment, so that slots read the new state.
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
}

void UpdateProvider::setChecking(bool checking)
{
    if (m_checking != checking) {
        m_checking = checking;
        Q_EMIT checkingChanged();
    }
}

void UpdateProvider::setAvailable(std::optional<UpdateInfo> info)
{
    if (m_available == info) {
        return;
    }
    // The banner also depends on the dismissed version, so it is compared before and after. With
    // 1.4.0 dismissed, going from nothing to 1.4.0 signals only availableChanged; moving on to
    // 1.5.0 signals both.
    const bool bannerBefore = showBanner();
    const QString bannerVersionBefore = bannerVersion();
    m_available = std::move(info);
    Q_EMIT availableChanged();
    if (bannerBefore != showBanner() || bannerVersionBefore != bannerVersion()) {
        Q_EMIT bannerChanged();
    }
}

} // namespace quorvi
