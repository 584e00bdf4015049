/*
 * Fetches the account's devices into a keyed list model and lets the page delete one of them. A
 * load begins in the constructor, on reload() and after each answered deletion; a ticket from the
 * shared LatestLoad decides whether its result may still be applied. Rows, state and error text
 * are then replaced together and announced by one signal.
 */
#include "devices_controller.h"

#include "core/log.h"
#include "ui/model_registry.h"
#include "ui/support/age_text.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"DevicesScreen: ");
} // namespace

namespace {
QString nameShown(const TunnelDevice &device)
{
    return device.name.isEmpty() ? qtTrId("deviceUnknown") : device.name;
}
} // namespace

DeviceList::DeviceList(QObject *parent)
    : KeyedListModel([](const TunnelDevice &d) { return d.id; },
                     { { IdRole, "deviceId", [](const TunnelDevice &d) { return d.id; } },
                       { Qt::DisplayRole, {}, nameShown },
                       { NameRole, "name", nameShown },
                       { AgeRole, "age", [](const TunnelDevice &d) { return ageText(d.lastSeen); } } },
                     parent)
{
}

QString DeviceList::nameOf(const QString &id) const
{
    const TunnelDevice *device = find(id);
    // An id that is not in the list gets the same text as a device without a name.
    return device ? nameShown(*device) : qtTrId("deviceUnknown");
}

DevicesController::DevicesController(QObject *parent)
    : DevicesController(ModelRegistry::instance().get<AccountApi>(), parent)
{
}

DevicesController::DevicesController(AccountApi *api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
    connect(&m_load, &LatestLoad::loadingChanged, this, &DevicesController::loadingChanged);
    reload();
}

void DevicesController::reload()
{
    load();
}

QCoro::Task<> DevicesController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
    QPointer<AccountApi> api = m_api;
    std::optional<QList<TunnelDevice>> devices;
    try {
        if (api) {
            devices = co_await api->listDevices();
        } else {
            // Having no API counts as an empty list, not as a failure, so the page shows Empty.
            // `devices` stays unset only when an exception was caught.
            devices = QList<TunnelDevice>();
        }
    } catch (...) {
        // The details go to the log; the page says it in the user's language.
        logWarning(log,
                   QStringLiteral("listing the devices failed: ")
                       + describeException(std::current_exception()));
    }
    // Checked before any member is touched, because a result that finish() turns down must not
    // overwrite the list.
    if (!ticket.finish()) {
        co_return;
    }
    if (!devices) {
        // A failed reload also drops the rows of an earlier successful load.
        m_devices.setDevices({});
        m_state = State::Failed;
        m_errorText = qtTrId("deviceLoadFailed");
    } else {
        m_devices.setDevices(*devices);
        m_state = devices->isEmpty() ? State::Empty : State::Shown;
        m_errorText.clear();
    }
    Q_EMIT stateChanged();
}

QString DevicesController::removeQuestion(const QString &id) const
{
    return qtTrId("deviceRevokeBody").arg(m_devices.nameOf(id));
}

void DevicesController::remove(const QString &id)
{
    if (m_api && !id.isEmpty()) {
        removeDevice(id);
    }
}

// The id is a copy, since the caller's string may be gone when the request ends.
QCoro::Task<> DevicesController::removeDevice(QString id)
{
    QPointer<DevicesController> self(this);
    const bool removed = co_await m_api->deleteDevice(id);
    if (!self) {
        co_return;
    }
    Q_EMIT notice(removed ? qtTrId("deviceRevokeSuccess") : qtTrId("deviceRevokeFailed"));
    // Reloads after a refused deletion too, so the list shows what the service now holds.
    reload();
}

} // namespace quorvi
