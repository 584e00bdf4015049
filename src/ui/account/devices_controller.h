#pragma once

#include "account/account_api.h"
#include "core/keyed_list_model.h"
#include "core/latest_load.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {

// The devices that have connected through the tunnel, keyed by device id.
class DeviceList : public QUORVI_KEYED_LIST_MODEL(TunnelDevice)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the devices of a DevicesController")

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, AgeRole };

    explicit DeviceList(QObject *parent = nullptr);

    void setDevices(const QList<TunnelDevice> &devices) { setRows(devices); }
    // "Unnamed device" for a device without a name.
    QString nameOf(const QString &id) const;
};

// The devices page: the list (loading, failed with the failure's text, empty, shown) and removing a
// device, after which the list is loaded again.
class DevicesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(quorvi::DeviceList *devices READ devices CONSTANT)

public:
    enum class State { Loading, Failed, Empty, Shown };
    Q_ENUM(State)

    // With the app's models from the registry (as QML creates it).
    explicit DevicesController(QObject *parent = nullptr);
    DevicesController(AccountApi *api, QObject *parent = nullptr);

    State state() const { return m_state; }
    bool loading() const { return m_load.loading(); }
    QString errorText() const { return m_errorText; }
    DeviceList *devices() { return &m_devices; }

    Q_INVOKABLE void reload();
    // The confirmation's text for a device.
    Q_INVOKABLE QString removeQuestion(const QString &id) const;
    Q_INVOKABLE void remove(const QString &id);

Q_SIGNALS:
    void stateChanged();
    void loadingChanged();
    void notice(const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> removeDevice(QString id);

    QPointer<AccountApi> m_api;
    DeviceList m_devices;
    State m_state = State::Loading;
    QString m_errorText;
    LatestLoad m_load;
};

} // namespace quorvi
