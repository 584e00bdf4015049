#pragma once

#include "account/account_api.h"
#include "account/account_provider.h"
#include "core/keyed_list_model.h"
#include "core/latest_load.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

namespace quorvi {

// The account's sign-ins, keyed by session id. The session of this client is marked `current`.
class SessionList : public QUORVI_KEYED_LIST_MODEL(DeviceSession)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the sessions of a SessionsController")

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, UserAgentRole, DetailRole, IconRole, CurrentRole };

    explicit SessionList(QObject *parent = nullptr);

    void setSessions(const QList<DeviceSession> &sessions) { setRows(sessions); }

    // The icon for a user agent: the first of android, iphone, ios, ipad, mac, windows, linux it
    // contains (in any case), else a generic device.
    static QString platformIcon(const QString &userAgent);
    // The device label, or "Unknown session".
    static QString labelOf(const DeviceSession &session);
    // The IP address (when known) and the age of the last use (or of the sign-in), joined by " · ".
    static QString detailOf(const DeviceSession &session);
};

// The sessions page: the list (any failure shows as the empty list), ending a session, and the
// hand-off of a scanned sign-in code to the approval page. Ending this client's own session signs
// it out here too (the service would otherwise only refuse it at its next refresh).
class SessionsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(quorvi::SessionList *sessions READ sessions CONSTANT)

public:
    // With the app's models from the registry (as QML creates it).
    explicit SessionsController(QObject *parent = nullptr);
    SessionsController(AccountProvider *account, AccountApi *api, QObject *parent = nullptr);

    bool loading() const { return m_load.loading(); }
    SessionList *sessions() { return &m_sessions; }
    // After a QR approval by this device (from any page) the list is read at once and again this
    // long after (4 s), when the approved device has fetched its session (it asks every 3 s).
    int approvalFollowUp() const { return m_followUp.interval(); }
    void setApprovalFollowUp(int ms) { m_followUp.setInterval(ms); }

    Q_INVOKABLE void reload();
    // The confirmation's text for a session; this client's own says that it signs out here.
    Q_INVOKABLE QString endQuestion(const QString &id) const;
    Q_INVOKABLE void end(const QString &id);
    // A scanned text: true when it is a sign-in code (the page then opens the approval page);
    // otherwise `notice` says the sign-in was rejected.
    Q_INVOKABLE bool acceptScanned(const QString &text);
    // The approval page approved a sign-in.
    Q_INVOKABLE void approved();

Q_SIGNALS:
    void loadingChanged();
    void notice(const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> endSession(QString id, bool current);

    QPointer<AccountProvider> m_account;
    QPointer<AccountApi> m_api;
    QTimer m_followUp;
    SessionList m_sessions;
    LatestLoad m_load;
};

} // namespace quorvi
