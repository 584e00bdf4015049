#include "devices_controller.h"

#include "core/log.h"
#include "ui/support/age_text.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"DevicesScreen: ");
} // namespace

int DeviceList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_devices.size());
}

QVariant DeviceList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TunnelDevice &device = m_devices.at(index.row());
    switch (role) {
    case IdRole:
        return device.id;
    case Qt::DisplayRole:
    case NameRole:
        return device.name.isEmpty() ? qtTrId("deviceUnknown") : device.name;
    case AgeRole:
        return ageText(device.lastSeen);
    }
    return {};
}

QHash<int, QByteArray> DeviceList::roleNames() const
{
    return { { IdRole, "deviceId" }, { NameRole, "name" }, { AgeRole, "age" } };
}

void DeviceList::setDevices(const QList<TunnelDevice> &devices)
{
    const int before = count();
    updateKeyedRows(*this, m_devices, devices, [](const TunnelDevice &d) { return d.id; });
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

QString DeviceList::nameOf(const QString &id) const
{
    for (const TunnelDevice &device : m_devices) {
        if (device.id == id) {
            return device.name.isEmpty() ? qtTrId("deviceUnknown") : device.name;
        }
    }
    return qtTrId("deviceUnknown");
}

DevicesController::DevicesController(QObject *parent)
    : QObject(parent)
{
}

void DevicesController::setApi(AccountApi *api)
{
    if (m_api != api) {
        m_api = api;
        Q_EMIT apiChanged();
        reload();
    }
}

void DevicesController::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void DevicesController::reload()
{
    load(++m_generation);
}

QCoro::Task<> DevicesController::load(quint64 generation)
{
    QPointer<DevicesController> self(this);
    QPointer<AccountApi> api = m_api;
    setLoading(true);
    std::optional<QList<TunnelDevice>> devices;
    try {
        if (api) {
            devices = co_await api->listDevices();
        } else {
            devices = QList<TunnelDevice>();
        }
    } catch (...) {
        // The details go to the log; the page says it in the user's language.
        logWarning(log,
                   QStringLiteral("listing the devices failed: ")
                       + describeException(std::current_exception()));
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    setLoading(false);
    if (!devices) {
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

QCoro::Task<> DevicesController::removeDevice(QString id)
{
    QPointer<DevicesController> self(this);
    const bool removed = co_await m_api->deleteDevice(id);
    if (!self) {
        co_return;
    }
    Q_EMIT notice(removed ? qtTrId("deviceRevokeSuccess") : qtTrId("deviceRevokeFailed"));
    reload();
}

} // namespace quorvi
