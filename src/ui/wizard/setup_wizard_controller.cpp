/*
 * Leads the user through a fixed list of questions, keeps the answers as optional values and hands
 * the given ones to the tunnel model at the end. The step number ties it together: it indexes the
 * question table and picks the matching answer in the switches, and the value after the last
 * question is the summary. Recording an answer and changing the step are separate calls, both
 * announced by signals so that bound properties are read again. Finishing is accepted only on the
 * summary and queues a coroutine that awaits apply, then publishes the outcome.
 */
#include "setup_wizard_controller.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "tunnel/tunnel_error_text.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"

#include <functional>

namespace quorvi {

namespace {
const Log log(lcUi, u"SetupWizard: ");

// The address is both the recorded answer and the value given to the tunnel, so summary finds the
// label again only by an exact match of the text.
struct DnsProvider
{
    const char *address;
    const char *labelId;
};
// In the order offered.
constexpr DnsProvider kDnsProviders[] = {
    { "1.1.1.1:53", QT_TRID_NOOP("wizardDnsCloudflare") },
    { "9.9.9.9:53", QT_TRID_NOOP("wizardDnsQuad9") },
    { "94.140.14.14:53", QT_TRID_NOOP("wizardDnsAdguard") },
    { "8.8.8.8:53", QT_TRID_NOOP("wizardDnsGoogle") },
};

struct Question
{
    const char *titleId;
    const char *bodyId;
    const char *icon;
    const char *yesId; // the true choice (empty for the DNS question)
    const char *yesHintId;
    const char *noId;
    const char *noHintId;
};
// Indexed by step number, so the order must agree with the cases in answer and choose and with the
// literal 3 for DNS in choicesOf and summary. QT_TRID_NOOP only marks the ids for extraction; they
// are translated when a page asks for its texts.
constexpr Question kQuestionTable[] = {
    { QT_TRID_NOOP("wizardRegionTitle"), QT_TRID_NOOP("wizardRegionBody"), "public",
      QT_TRID_NOOP("wizardRegionRestrictive"), QT_TRID_NOOP("wizardRegionRestrictiveHint"),
      QT_TRID_NOOP("wizardRegionStandard"), QT_TRID_NOOP("wizardRegionStandardHint") },
    { QT_TRID_NOOP("wizardWifiTitle"), QT_TRID_NOOP("wizardWifiBody"), "wifi", QT_TRID_NOOP("wizardWifiYes"),
      nullptr, QT_TRID_NOOP("wizardWifiNo"), nullptr },
    { QT_TRID_NOOP("wizardAutostartTitle"), QT_TRID_NOOP("wizardAutostartBody"), "rocket_launch",
      QT_TRID_NOOP("wizardAutostartYes"), nullptr, QT_TRID_NOOP("wizardAutostartNo"), nullptr },
    { QT_TRID_NOOP("wizardDnsTitle"), QT_TRID_NOOP("wizardDnsBody"), "dns", nullptr, nullptr, nullptr,
      nullptr },
    { QT_TRID_NOOP("wizardAutoConnectTitle"), QT_TRID_NOOP("wizardAutoConnectBody"), "power_settings_new",
      QT_TRID_NOOP("wizardAutoConnectYes"), nullptr, QT_TRID_NOOP("wizardAutoConnectNo"), nullptr },
};

// Null ids are legal in the table, for missing hints and the DNS row, and come out as an empty
// string.
QString text(const char *id)
{
    return id ? qtTrId(id) : QString();
}

// Built on first use and kept until the program exits, so the reference a controller holds stays
// valid however often the wizard is opened.
Preferences &userPreferences()
{
    static SettingsPreferences preferences;
    return preferences;
}

// An unanswered question becomes an invalid QVariant while a recorded false stays valid, which is
// how canGoNext and summary tell "no answer" from "no".
template <typename T> QVariant toVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A setting that could not be stored still holds for this run; the others are applied all the same.
QCoro::Task<> applyOne(QCoro::Task<> setter, const char *what)
{
    // QCoro starts a task as soon as it is called, so the setter is already under way here;
    // awaiting it rethrows its exception. Catching everything keeps one failed setting from ending
    // apply before the rest are tried.
    try {
        co_await setter;
    } catch (...) {
        logWarning(log,
                   QStringLiteral("%1 failed: ").arg(QLatin1StringView(what))
                       + describeException(std::current_exception()));
    }
}

QCoro::Task<> runFinish(QPointer<SetupWizardController> self, std::function<void(QStringList)> done)
{
    // The controller can be destroyed during this wait. The callback holds a raw pointer to it, so
    // it may run only while self is still set.
    const QStringList problems = co_await self->apply();
    if (self) {
        done(problems);
    }
}
} // namespace

SetupWizardController::SetupWizardController(QObject *parent)
    : SetupWizardController(ModelRegistry::instance().get<TunnelProvider>(), userPreferences(), parent)
{
}

// The tunnel may be null or go away later, and apply then skips its settings. The preferences are
// held by reference and must outlive the controller and any apply still running.
SetupWizardController::SetupWizardController(TunnelProvider *tunnel, Preferences &preferences,
                                             QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_preferences(preferences)
{
}

SetupWizardController::~SetupWizardController() = default;

QVariant SetupWizardController::answer(int step) const
{
    switch (step) {
    case 0:
        return toVariant(m_region);
    case 1:
        return toVariant(m_wifi);
    case 2:
        return toVariant(m_autostart);
    case 3:
        return toVariant(m_dns);
    case 4:
        return toVariant(m_autoConnect);
    }
    return {};
}

QVariantMap SetupWizardController::question() const
{
    // The summary step, 5, has no table row, so it yields an empty map, and the title and body
    // read from that map are empty too.
    if (m_step < 0 || m_step >= kQuestions) {
        return {};
    }
    const Question &q = kQuestionTable[m_step];
    return { { QStringLiteral("title"), text(q.titleId) },
             { QStringLiteral("body"), text(q.bodyId) },
             { QStringLiteral("icon"), QString::fromLatin1(q.icon) } };
}

QVariantList SetupWizardController::choicesOf(int step)
{
    QVariantList list;
    const auto choice = [&list](const QString &label, const QString &hint, const QVariant &value) {
        list.append(QVariantMap { { QStringLiteral("label"), label },
                                  { QStringLiteral("hint"), hint },
                                  { QStringLiteral("value"), value } });
    };
    // DNS has to be singled out: its table row has null choice ids, so the general branch would
    // produce two blank choices.
    if (step == 3) {
        for (const DnsProvider &provider : kDnsProviders) {
            choice(qtTrId(provider.labelId), {}, QString::fromLatin1(provider.address));
        }
    } else if (step >= 0 && step < kQuestions) {
        const Question &q = kQuestionTable[step];
        choice(text(q.yesId), text(q.yesHintId), true);
        choice(text(q.noId), text(q.noHintId), false);
    }
    return list;
}

QVariantList SetupWizardController::summary() const
{
    QVariantList rows;
    // Unanswered questions leave no row, so a row's position is not its step: with only region and
    // DNS answered, the two rows carry steps 0 and 3.
    for (int step = 0; step < kQuestions; ++step) {
        const QVariant value = answer(step);
        if (!value.isValid()) {
            continue;
        }
        const Question &q = kQuestionTable[step];
        QString label;
        if (step == 3) {
            label = value.toString(); // an address that is none of the four shows as itself
            for (const DnsProvider &provider : kDnsProviders) {
                if (label == QLatin1StringView(provider.address)) {
                    label = qtTrId(provider.labelId);
                    break;
                }
            }
        } else {
            label = text(value.toBool() ? q.yesId : q.noId);
        }
        rows.append(QVariantMap { { QStringLiteral("step"), step },
                                  { QStringLiteral("icon"), QString::fromLatin1(q.icon) },
                                  { QStringLiteral("title"), text(q.titleId) },
                                  { QStringLiteral("answer"), label } });
    }
    return rows;
}

void SetupWizardController::choose(const QVariant &value)
{
    // toBool turns an invalid value into false, so on a yes/no question even a call without a real
    // value records a "no".
    switch (m_step) {
    case 0:
        m_region = value.toBool();
        break;
    case 1:
        m_wifi = value.toBool();
        break;
    case 2:
        m_autostart = value.toBool();
        break;
    case 3:
        // An empty address would otherwise count as an answer and be sent to the tunnel; an
        // earlier choice stays as it was.
        if (value.toString().isEmpty()) {
            return;
        }
        m_dns = value.toString();
        break;
    case 4:
        m_autoConnect = value.toBool();
        break;
    default:
        return;
    }
    Q_EMIT answersChanged();
}

void SetupWizardController::next()
{
    if (canGoNext()) {
        goTo(m_step + 1);
    }
}

void SetupWizardController::skip()
{
    // An answer given earlier survives a skip and is still applied at the end. The bound lets step
    // 4 move on to the summary, 5, and no further.
    if (m_step < kQuestions) {
        goTo(m_step + 1);
    }
}

void SetupWizardController::back()
{
    if (m_step > 0 && !m_finishing) {
        goTo(m_step - 1);
    }
}

// Makes no range check of its own; next, skip and back keep the step within 0 to 5.
void SetupWizardController::goTo(int step)
{
    if (m_step != step) {
        m_step = step;
        Q_EMIT stepChanged();
        Q_EMIT answersChanged(); // the current answer and Next follow the page
    }
}

void SetupWizardController::finish()
{
    if (m_step != kQuestions || m_finishing) {
        return;
    }
    // Set before the work is queued, so a second press before it starts is turned away by the
    // guard above, and back is blocked meanwhile.
    m_finishing = true;
    Q_EMIT finishingChanged();
    // On a later turn: the page that pressed the button closes when this ends, never inside its
    // own click handler.
    QMetaObject::invokeMethod(
        this,
        [this] {
            runFinish(this, [this](const QStringList &problems) {
                m_finishing = false;
                m_saved = true;
                m_problemText = problems.join(u'\n');
                // The properties finishing, saved and problemText share this signal, so all three
                // are set before it.
                Q_EMIT finishingChanged();
                Q_EMIT finished();
            });
        },
        Qt::QueuedConnection);
}

QCoro::Task<QStringList> SetupWizardController::apply()
{
    QStringList problems;
    // Copies: the answers stay as they were whatever happens to this object meanwhile.
    const auto region = m_region;
    const auto wifi = m_wifi;
    const auto autostart = m_autostart;
    const auto dns = m_dns;
    const auto autoConnect = m_autoConnect;
    Preferences &preferences = m_preferences;
    // From the first wait on only locals are used, so the remaining settings are still applied if
    // the controller is destroyed. This pointer turns null if the tunnel model goes away, hence
    // the test before each setter.
    QPointer<TunnelProvider> tunnel = m_tunnel;
    // Tests whether the question was answered, not what the answer was: a recorded false still
    // reaches the setter, while a skipped question calls nothing.
    if (tunnel && region) {
        co_await applyOne(tunnel->setSystemKillSwitch(*region), "system kill switch");
        // Only a restrictive region turns IPv6 off; "anywhere else" leaves it as it is.
        if (tunnel && *region) {
            co_await applyOne(tunnel->setDisableIPv6(true), "disabling IPv6");
        }
    }
    if (tunnel && wifi) {
        co_await applyOne(tunnel->setKillSwitch(*wifi), "kill switch");
    }
    if (tunnel && autostart) {
        // The engine's refusal is no exception: the tunnel model announces it.
        QString refusal;
        // Connected before the setter starts, so a refusal signalled during the call itself is
        // caught too.
        const QMetaObject::Connection watch
            = QObject::connect(tunnel, &TunnelProvider::autostartFailed, tunnel,
                               [&refusal](const QString &details) { refusal = details; });
        co_await applyOne(tunnel->setAutostart(*autostart), "autostart");
        // The handler writes to a local of this block, so it must be disconnected before the block
        // ends.
        QObject::disconnect(watch);
        if (!refusal.isNull()) {
            problems.append(autostartFailureText(refusal));
        }
    }
    if (tunnel && dns) {
        co_await applyOne(tunnel->setDnsUpstream(*dns), "DNS");
    }
    if (tunnel && autoConnect) {
        co_await applyOne(tunnel->setAutoConnect(*autoConnect), "auto-connect");
    }
    // Written whatever happened above, even without a tunnel. A store failure is only logged, so
    // the collected problems still reach the caller.
    try {
        preferences.setBool(wizardkeys::seen, true);
    } catch (const StoreError &error) {
        logWarning(log, QStringLiteral("could not remember the finished assistant: ") + error.message());
    }
    co_return problems;
}

} // namespace quorvi
