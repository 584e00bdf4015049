#include "core/log.h"
#include "platform/system_theme.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"ThemeProvider: ");

// The desktop portal publishes the desktop's colour preference as the setting "color-scheme" of
// the namespace "org.freedesktop.appearance": 0 no preference, 1 dark, 2 light.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// A portal that does not answer within this time counts as absent for this reading.
constexpr int readTimeoutMs = 3000;

Brightness brightnessOfColorScheme(QVariant value)
{
    // Read() wraps the value in one variant more than the setting itself has; unwrap them all.
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok) {
        return Brightness::Unknown;
    }
    switch (scheme) {
    case 1:
        return Brightness::Dark;
    case 2:
        return Brightness::Light;
    default:
        return Brightness::Unknown;
    }
}

class PortalThemeSource final : public SystemThemeSource
{
    Q_OBJECT

public:
    PortalThemeSource()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            // Only the portal (the owner of its name) is listened to. The slot takes the whole
            // message: QtDBus 6.4 refuses to connect a slot with a QDBusVariant parameter.
            bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(onSettingChanged(QDBusMessage)));
        }
    }

    QCoro::Task<std::optional<Brightness>> read() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            reportUnavailable(QStringLiteral("no session bus"));
            co_return Brightness::Unknown;
        }
        QDBusMessage request = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                              QStringLiteral("Read"));
        request << appearanceNamespace << colorSchemeKey;
        QDBusPendingCallWatcher watcher(bus.asyncCall(request, readTimeoutMs));
        if (!watcher.isFinished()) {
            co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
        }
        const QDBusMessage reply = watcher.reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            reportUnavailable(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
            co_return Brightness::Unknown;
        }
        co_return brightnessOfColorScheme(reply.arguments().constFirst());
    }

    QString description() const override { return QStringLiteral("reading the portal's color-scheme"); }

private Q_SLOTS:
    void onSettingChanged(const QDBusMessage &message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() >= 2 && arguments.at(0).toString() == appearanceNamespace
            && arguments.at(1).toString() == colorSchemeKey) {
            Q_EMIT changeAnnounced();
        }
    }

private:
    // A desktop without the portal is common (and polled every few seconds): say so once.
    void reportUnavailable(const QString &reason)
    {
        if (!m_reportedUnavailable) {
            m_reportedUnavailable = true;
            logWarning(log, QStringLiteral("the desktop's colour scheme is unavailable (%1)").arg(reason));
        }
    }

    bool m_reportedUnavailable = false;
};
} // namespace

std::unique_ptr<SystemThemeSource> createSystemThemeSource()
{
    return std::make_unique<PortalThemeSource>();
}

} // namespace quorvi::platform

#include "system_theme_linux.moc"
