#pragma once

#include <QObject>
#include <QPointer>

namespace quorvi {

// "The latest load wins" for a page that loads (and reloads) from a service: each load takes a
// ticket; when its answer arrives, only the ticket of the most recent load may show it, so an older,
// slower answer never overwrites a newer one. It also owns the page's loading flag: on while the
// latest load runs, off once that load has finished (or the loads were dropped).
//
//     const LatestLoad::Ticket ticket = m_load.start();
//     auto reply = co_await api->fetch();
//     if (!ticket.finish()) // an older load, or the page is gone
//         co_return;
//     ... show reply ...
//
// A ticket outlives its owner safely: once the owner (a member of the page) is destroyed, no ticket
// is the latest, so a coroutine that outlives its page asks its ticket and never touches the page.
class LatestLoad : public QObject
{
    Q_OBJECT
public:
    class Ticket
    {
    public:
        Ticket() = default;
        // True while no later load has started (nor were the loads dropped) and the owner lives.
        bool isLatest() const { return m_owner && m_owner->m_generation == m_generation; }
        // For a load that ends: true (and loading off) when this is still the latest load, so its
        // result is to be shown; false for an older load, whose result is to be dropped.
        bool finish() const;

    private:
        friend class LatestLoad;
        Ticket(LatestLoad *owner, quint64 generation)
            : m_owner(owner)
            , m_generation(generation)
        {
        }
        QPointer<LatestLoad> m_owner;
        quint64 m_generation = 0;
    };

    explicit LatestLoad(QObject *parent = nullptr);

    bool loading() const { return m_loading; }

    enum class Shows { Loading, Nothing };
    // A new load: the ones before it are no longer the latest; loading is on (unless this step,
    // say a clear that replaces what a load would show, does not show as loading).
    Ticket start(Shows shows = Shows::Loading);
    // Drops every load in flight (their results will not be shown); loading is off.
    void drop();

Q_SIGNALS:
    void loadingChanged();

private:
    void setLoading(bool loading);

    quint64 m_generation = 0;
    bool m_loading = false;
};

} // namespace quorvi
