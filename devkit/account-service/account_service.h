#pragma once

#include "account_api.h"
#include "account_store.h"
#include "fault_switch.h"
#include "request_guard.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi::devkit {

class AccountApi;
class AccountHttpServer;
class NodeListeners;

struct ServiceOptions
{
    QString databasePath;
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 0; // 0: any free port
    StoreOptions store;
    QString updateVersion; // when set, every platform's update feed offers this version
    RequestLimits requests;
    SignInLimits signIn;
    // Development only: the next requests fail this way (see FaultSwitch).
    std::optional<FaultPlan> faults;
};

// The whole development account service: the database, the loopback node listeners, the REST
// handlers and the HTTP server in front of them. Lives on the thread that created it.
class AccountService : public QObject
{
    Q_OBJECT

public:
    explicit AccountService(ServiceOptions options, QObject *parent = nullptr);
    ~AccountService() override;

    // Opens the database, the node listeners and the HTTP port. False with errorString() when
    // any of them fails.
    bool start();
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    // "http://<host>:<port>/api"
    QString baseUrl() const;

    AccountStore &store() { return m_store; }
    NodeListeners &nodes() { return *m_nodes; }
    AccountApi &api() { return *m_api; }
    // What makes the next requests fail; also reachable at POST /api/v1/devkit/faults.
    FaultSwitch &faults() { return m_faults; }

private:
    ServiceOptions m_options;
    AccountStore m_store;
    std::unique_ptr<NodeListeners> m_nodes;
    std::unique_ptr<AccountApi> m_api;
    FaultSwitch m_faults;
    std::unique_ptr<AccountHttpServer> m_http;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace quorvi::devkit
