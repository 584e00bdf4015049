#pragma once

#include "account/account_api.h"
#include "keyed_rows.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {

// The devices that have connected through the tunnel, keyed by device id.
class DeviceList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the devices of a DevicesController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, AgeRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_devices.size()); }
    void setDevices(const QList<TunnelDevice> &devices);
    // "Unnamed device" for a device without a name.
    QString nameOf(const QString &id) const;

Q_SIGNALS:
    void countChanged();

private:
    template <typename R, typename K, typename M>
    friend void updateKeyedRows(M &model, QList<R> &rows, const QList<R> &fresh, K key);

    QList<TunnelDevice> m_devices;
};

// The devices page: the list (loading, failed with the failure's text, empty, shown) and removing a
// device, after which the list is loaded again.
class DevicesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvi::AccountApi *api READ api WRITE setApi NOTIFY apiChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(quorvi::DeviceList *devices READ devices CONSTANT)

public:
    enum class State { Loading, Failed, Empty, Shown };
    Q_ENUM(State)

    explicit DevicesController(QObject *parent = nullptr);

    AccountApi *api() const { return m_api; }
    void setApi(AccountApi *api);
    State state() const { return m_state; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    DeviceList *devices() { return &m_devices; }

    Q_INVOKABLE void reload();
    // The confirmation's text for a device.
    Q_INVOKABLE QString removeQuestion(const QString &id) const;
    Q_INVOKABLE void remove(const QString &id);

Q_SIGNALS:
    void apiChanged();
    void stateChanged();
    void loadingChanged();
    void notice(const QString &text);

private:
    QCoro::Task<> load(quint64 generation);
    QCoro::Task<> removeDevice(QString id);
    void setLoading(bool loading);

    QPointer<AccountApi> m_api;
    DeviceList m_devices;
    State m_state = State::Loading;
    QString m_errorText;
    bool m_loading = false;
    quint64 m_generation = 0;
};

} // namespace quorvi
