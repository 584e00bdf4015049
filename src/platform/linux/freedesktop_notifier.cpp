/*
 * Sends desktop notifications over D-Bus without blocking and reports clicks on the latest one.
 * The first notify() asks for the service's capabilities and queues; the answer settles m_markup
 * and flushes the queue through send(), which later calls reach directly. The id returned by each
 * send is kept for the next one and for matching clicks. Answers arrive through the event loop.
 */
#include "platform/linux/freedesktop_notifier.h"

#include "core/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[notifications] ");
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

std::unique_ptr<Notifier> createNotifier()
{
    return std::make_unique<FreedesktopNotifier>();
}

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus, QObject *parent)
    : Notifier(parent)
    , m_bus(std::move(bus))
{
    // The slot is looked up by this string at run time, so its name and parameter types must stay
    // in step with onActionInvoked(); the compiler does not check them.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
}

void FreedesktopNotifier::notify(const QString &title, const QString &body)
{
    if (m_markup == Markup::read || m_markup == Markup::ignored) {
        send(title, body);
        return;
    }
    // Queued before the state is checked, so the notification that triggers the question waits as
    // well and keeps its place.
    m_waiting.append(std::pair(title, body));
    if (m_markup == Markup::asking) {
        return;
    }
    m_markup = Markup::asking;
    const QDBusMessage ask
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QStringList> reply = *finished;
        // Without an answer the body is escaped all the same: "&lt;" shown as written costs less
        // than markup read by a service that said nothing.
        m_markup = !reply.isError() && !reply.value().contains(QStringLiteral("body-markup"))
            ? Markup::ignored
            : Markup::read;
        // The exchange empties the member and the loop walks the old list, so nothing queued is
        // sent twice.
        for (const auto &[title, body] : std::exchange(m_waiting, {})) {
            send(title, body);
        }
    });
}

void FreedesktopNotifier::send(const QString &title, const QString &body)
{
    // For a service that reads markup, "a < b" goes out as "a &lt; b"; the title is passed
    // unchanged.
    const QString text = m_markup == Markup::ignored ? body : body.toHtmlEscaped();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints {
        // The desktop entry's name: the desktop shows the client's name and icon with it.
        { QStringLiteral("desktop-entry"), QStringLiteral("quorvi") },
        { QStringLiteral("urgency"), QVariant::fromValue(uchar(1)) },
    };
    // An id of 0, the initial value, replaces nothing. Actions are pairs of key and label, and -1
    // leaves the display time to the service.
    call << QStringLiteral("Quorvi") << m_lastId << QStringLiteral("quorvi") << title << text
         << QStringList { QStringLiteral("default"), qtTrId("desktopTrayShow") } << hints << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError()) {
            // The flag is never reset, so later failures stay silent; the last known id is kept.
            if (!m_failureLogged) {
                m_failureLogged = true;
                logWarning(log, QStringLiteral("no notification service: ") + reply.error().message());
            }
            return;
        }
        m_lastId = reply.value();
    });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    // The signal also reports other programs' notifications, hence the id check: with 7 stored, a
    // click on 5 is ignored. Excluding 0 avoids a match before any id has arrived.
    if (id != 0 && id == m_lastId && action == u"default") {
        Q_EMIT activated();
    }
}

} // namespace quorvi::desktop
