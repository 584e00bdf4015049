#pragma once

#include "tunnel/tunnel_config.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

namespace quorvi {

class TunnelProvider;

namespace desktop {

// Configuration links that came from outside (a second start, the command line, the URL scheme)
// and wait for the user's answer. Nothing from a link is stored, contacted or selected before the
// user says "Add": the window shows the first waiting link on a sheet (`asking`, with the fields it
// would add) and answers with `accept` or `decline`. A server that is already in the list is not
// added again (`alreadyListed`; the sheet says so). An added server is never made the active one.
//
// While `held` (the application locked, or the stored list not loaded yet) nothing is asked: links
// wait and are asked for afterwards. At most kMaxPending links wait (the one on the sheet
// included); further ones are dropped with one notice per burst. A link for a server that already
// waits is not queued twice. A link that cannot be read is refused at once with a notice naming
// the kind of fault only (the link carries the tunnel's key).
//
// The QML singleton `LinkImports`.
class LinkImports : public QObject
{
    Q_OBJECT
    // A link waits for an answer and the window may ask now.
    Q_PROPERTY(bool asking READ asking NOTIFY currentChanged)
    // Changes whenever another link is asked for: an answer names the one it is for.
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)
    // The fields of the link asked for ("" when none).
    Q_PROPERTY(QString host READ host NOTIFY currentChanged)
    Q_PROPERTY(QString port READ port NOTIFY currentChanged)
    Q_PROPERTY(QString sni READ sni NOTIFY currentChanged)
    Q_PROPERTY(QString transport READ transport NOTIFY currentChanged)
    Q_PROPERTY(QString dns READ dns NOTIFY currentChanged)
    // The list already holds the server asked for: there is nothing to add.
    Q_PROPERTY(bool alreadyListed READ alreadyListed NOTIFY alreadyListedChanged)
    // Links waiting behind the one asked for.
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged)

public:
    static constexpr int kMaxPending = 4;

    explicit LinkImports(TunnelProvider *tunnel, QObject *parent = nullptr);
    ~LinkImports() override;

    // A link from outside: read, then queued (or refused, or dropped) with a notice.
    void offer(const QString &link);
    // Whether asking is put off (locked, or the list not loaded yet); links keep waiting.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }

    bool asking() const { return !m_held && !m_pending.isEmpty(); }
    int serial() const { return m_serial; }
    QString host() const;
    QString port() const;
    QString sni() const;
    QString transport() const;
    QString dns() const;
    bool alreadyListed() const { return m_alreadyListed; }
    int waiting() const { return asking() ? int(m_pending.size()) - 1 : int(m_pending.size()); }
    int pendingCount() const { return int(m_pending.size()); }

    // The user's answer for the link asked for as `serial`; an answer for another one, or while
    // held, changes nothing. "Add" stores the server (inactive) unless it is already listed.
    Q_INVOKABLE void accept(int serial);
    Q_INVOKABLE void decline(int serial);

Q_SIGNALS:
    void currentChanged();
    void alreadyListedChanged();
    void waitingChanged();
    // A short notice for the window.
    void notice(const QString &text);

private:
    // Takes the link asked for off the queue and moves on to the next one.
    std::optional<TunnelConfig> takeCurrent(int serial);
    void refreshListed();
    // Announces a new head of the queue (or none).
    void moveOn(bool wasAsking, int wasWaiting);
    QCoro::Task<> add(TunnelConfig config);

    QPointer<TunnelProvider> m_tunnel;
    QList<TunnelConfig> m_pending;
    bool m_held = false;
    bool m_alreadyListed = false;
    bool m_droppedSinceRoom = false;
    int m_serial = 0;
};

} // namespace desktop
} // namespace quorvi
