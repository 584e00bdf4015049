// Support tickets, their messages and client error reports.

#include "account_store.h"
#include "account_store_p.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QtEndian>

#include <algorithm>

namespace quorvi::devkit {

using namespace store_detail;

namespace {

// Number given to the first ticket while the tickets table is empty; later tickets count up from
// the highest stored number, so changing this has no effect once a row exists with a number of at
// least this value minus one.
constexpr int kFirstTicketNumber = 1001;
// The support team's first answer comes this long after a ticket was filed: the next read of the
// ticket after that finds it in the thread, and the ticket in progress.
constexpr qint64 kSupportReplyDelay = 60;

// Reads the columns by position, so the query must select them in the order of kSummaryColumns and
// already stand on a row. The channel is a fixed value here, not a stored column.
QJsonObject ticketSummary(const QSqlQuery &row)
{
    // Columns: id, number, subject, category, status, created_at, updated_at.
    return QJsonObject { { QStringLiteral("id"), row.value(0).toString() },
                         { QStringLiteral("number"), row.value(1).toInt() },
                         { QStringLiteral("subject"), row.value(2).toString() },
                         { QStringLiteral("category"), row.value(3).toString() },
                         { QStringLiteral("channel"), QStringLiteral("app") },
                         { QStringLiteral("status"), row.value(4).toString() },
                         { QStringLiteral("created_at"), isoTime(row.value(5).toLongLong()) },
                         { QStringLiteral("updated_at"), isoTime(row.value(6).toLongLong()) } };
}

// The order is a contract with ticketSummary: a column inserted in the middle would shift its
// indexes without any compile error. The text goes into the SQL through arg(), so it must stay a
// constant and never carry request data.
const QString kSummaryColumns
    = QStringLiteral("id, number, subject, category, status, created_at, updated_at");

} // namespace

// Writes the ticket row and its two opening messages as one transaction. Each failure returns
// before the commit, so a ticket is not committed without its thread.
Outcome<QJsonObject> AccountStore::createTicket(const AuthContext &auth, const NewTicket &ticket)
{
    Transaction transaction(m_connectionName);
    // On an empty table MAX is NULL, so COALESCE gives 1001 - 1 = 1000 and the result is 1001;
    // with 1007 as the highest number it is 1008. There is no account filter, so numbers run
    // across all accounts.
    QSqlQuery next = prepare(QStringLiteral("SELECT COALESCE(MAX(number), :first - 1) + 1 FROM "
                                            "tickets"));
    next.bindValue(QStringLiteral(":first"), kFirstTicketNumber);
    // An aggregate without GROUP BY yields one row even for an empty table, so a missing row here
    // is a database failure and not the case of having no tickets yet.
    if (!exec(next) || !next.next())
        return internalError();
    const int number = next.value(0).toInt();
    const QString id = credentials::newId();

    QSqlQuery insert = prepare(
        QStringLiteral("INSERT INTO tickets (id, number, account_id, subject, category, status, anonymous, "
                       "context, logs, created_at, updated_at) VALUES (:id, :number, :account, :subject, "
                       ":category, 'open', :anonymous, :context, :logs, :now, :now)"));
    insert.bindValue(QStringLiteral(":id"), id);
    insert.bindValue(QStringLiteral(":number"), number);
    insert.bindValue(QStringLiteral(":account"), auth.accountId);
    insert.bindValue(QStringLiteral(":subject"), ticket.subject);
    insert.bindValue(QStringLiteral(":category"), ticket.category);
    insert.bindValue(QStringLiteral(":anonymous"), ticket.anonymous ? 1 : 0);
    insert.bindValue(QStringLiteral(":context"),
                     QString::fromUtf8(QJsonDocument(ticket.context).toJson(QJsonDocument::Compact)));
    // Empty logs are stored as NULL. answerTicket reads that back as an empty string and counts it
    // as zero lines, which selects the reply asking for logs.
    insert.bindValue(QStringLiteral(":logs"), ticket.logs.isEmpty() ? QVariant() : QVariant(ticket.logs));
    // One bound value fills both created_at and updated_at, so a new ticket starts with the two
    // equal. created_at is also where the support reply delay starts.
    insert.bindValue(QStringLiteral(":now"), now());
    if (!exec(insert))
        return internalError();

    // List order is thread order: the user's text gets seq 0 and the receipt gets seq 1. A support
    // answer that comes next therefore takes seq 2.
    const QList<std::pair<QString, QString>> messages = {
        { QStringLiteral("user"), ticket.body },
        { QStringLiteral("system"),
          QStringLiteral("Ticket #%1 received. The support team usually answers within a day.").arg(number) },
    };
    int seq = 0;
    for (const auto &[author, body] : messages) {
        QSqlQuery message = prepare(
            QStringLiteral("INSERT INTO ticket_messages (id, ticket_id, seq, author_type, body, created_at) "
                           "VALUES (:id, :ticket, :seq, :author, :body, :now)"));
        message.bindValue(QStringLiteral(":id"), credentials::newId());
        message.bindValue(QStringLiteral(":ticket"), id);
        message.bindValue(QStringLiteral(":seq"), seq++);
        message.bindValue(QStringLiteral(":author"), author);
        message.bindValue(QStringLiteral(":body"), body);
        message.bindValue(QStringLiteral(":now"), now());
        if (!exec(message))
            return internalError();
    }
    if (!transaction.commit())
        return internalError();
    return QJsonObject { { QStringLiteral("id"), id },
                         { QStringLiteral("number"), number },
                         { QStringLiteral("subject"), ticket.subject },
                         { QStringLiteral("category"), ticket.category },
                         { QStringLiteral("status"), QStringLiteral("open") },
                         { QStringLiteral("created_at"), isoTime(now()) },
                         { QStringLiteral("updated_at"), isoTime(now()) } };
}

// Lists the account's tickets without calling answerTicket, so listing alone never adds a due
// answer: a ticket past the delay keeps its stored status here until ticket() reads it.
Outcome<QJsonArray> AccountStore::tickets(const AuthContext &auth, const QString &status)
{
    // The status 'all' switches the filter off; any other value must equal the stored status, and
    // one that matches nothing gives an empty list, not an error. Tickets updated in the same
    // second are ordered by the higher number first.
    QSqlQuery query = prepare(QStringLiteral("SELECT %1 FROM tickets WHERE account_id = :account "
                                             "AND (:status = 'all' OR status = :status) ORDER BY "
                                             "updated_at DESC, number DESC")
                                  .arg(kSummaryColumns));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    query.bindValue(QStringLiteral(":status"), status);
    if (!exec(query))
        return internalError();
    QJsonArray list;
    while (query.next())
        list.append(ticketSummary(query));
    return list;
}

// A read that can also write: it checks ownership, lets answerTicket add a due answer, and only
// then collects the summary and the thread, so both show the same state.
Outcome<QJsonObject> AccountStore::ticket(const AuthContext &auth, const QString &ticketId)
{
    QSqlQuery query
        = prepare(QStringLiteral("SELECT %1 FROM tickets WHERE id = :id AND account_id = :account")
                      .arg(kSummaryColumns));
    query.bindValue(QStringLiteral(":id"), ticketId);
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(query))
        return internalError();
    // A ticket of another account gives the same answer as one that doesn't exist. This check must
    // stay ahead of answerTicket, which looks up the ticket by id alone.
    if (!query.next())
        return ApiError { 404, QStringLiteral("ticket_not_found") };
    if (auto answered = answerTicket(ticketId); !answered)
        return answered.error();
    // Read again: the answer may have changed the status.
    if (!exec(query) || !query.next())
        return internalError();
    const QJsonObject summary = ticketSummary(query);

    // Sorted by seq and not by created_at, because times are in whole seconds and the two opening
    // messages usually share one.
    QSqlQuery messages = prepare(
        QStringLiteral("SELECT id, author_type, body, created_at FROM ticket_messages WHERE ticket_id = :id "
                       "ORDER BY seq"));
    messages.bindValue(QStringLiteral(":id"), ticketId);
    if (!exec(messages))
        return internalError();
    QJsonArray thread;
    while (messages.next()) {
        thread.append(
            QJsonObject { { QStringLiteral("id"), messages.value(0).toString() },
                          { QStringLiteral("author_type"), messages.value(1).toString() },
                          { QStringLiteral("body"), messages.value(2).toString() },
                          { QStringLiteral("created_at"), isoTime(messages.value(3).toLongLong()) } });
    }
    return QJsonObject { { QStringLiteral("ticket"), summary }, { QStringLiteral("messages"), thread } };
}

// Adds the single support answer once it is due. It doesn't check the account, so the caller must
// have done so. Done means that nothing failed, not that an answer was written: a ticket that is
// missing, closed, too young or already answered gives Done too.
Outcome<Done> AccountStore::answerTicket(const QString &ticketId)
{
    // Columns: created_at, anonymous, logs, and whether support has answered already.
    QSqlQuery ticket = prepare(QStringLiteral(
        "SELECT created_at, anonymous, logs, EXISTS (SELECT 1 FROM ticket_messages m WHERE m.ticket_id = "
        "t.id AND m.author_type = 'operator'), (SELECT COALESCE(MAX(seq), -1) + 1 FROM ticket_messages m "
        "WHERE m.ticket_id = t.id), status FROM tickets t WHERE id = :id"));
    ticket.bindValue(QStringLiteral(":id"), ticketId);
    if (!exec(ticket))
        return internalError();
    // next() has to come first, since the values can be read only once the query stands on a row.
    // A ticket filed at 1000 is due from 1060: at 1059 the sum 1060 is still greater than now, at
    // 1060 it no longer is. Value 5 is the status, and value 4, used below, is the next free seq.
    if (!ticket.next() || ticket.value(3).toBool()
        || ticket.value(0).toLongLong() + kSupportReplyDelay > now()
        || ticket.value(5).toString() == QLatin1String("closed"))
        return Done {};

    const QString logs = ticket.value(2).toString();
    // Counts line breaks plus one, so "a\nb" gives 2. Empty logs need their own case, or they
    // would count as one line.
    const qsizetype lines = logs.isEmpty() ? 0 : logs.count(QLatin1Char('\n')) + 1;
    QString body;
    // Tested before the logs, so an anonymous ticket gets this text even when it came with logs.
    if (ticket.value(1).toBool()) {
        body = QStringLiteral("This ticket was sent anonymously, so we can only answer here.");
    } else if (lines > 0) {
        body = QStringLiteral("Thanks for the report. We are looking into the %1 log lines you sent and will "
                              "get back to you here.")
                   .arg(lines);
    } else {
        body = QStringLiteral("Thanks for the report. Could you send it again with the logs attached? They "
                              "help us find the cause.");
    }
    // The answer and the status change are committed together. Otherwise a ticket could be pending
    // with no answer in its thread, or hold an answer while still listed as open.
    Transaction transaction(m_connectionName);
    QSqlQuery insert = prepare(QStringLiteral(
        "INSERT INTO ticket_messages (id, ticket_id, seq, author_type, body, created_at) VALUES "
        "(:id, :ticket, :seq, 'operator', :body, :now)"));
    insert.bindValue(QStringLiteral(":id"), credentials::newId());
    insert.bindValue(QStringLiteral(":ticket"), ticketId);
    insert.bindValue(QStringLiteral(":seq"), ticket.value(4).toInt());
    insert.bindValue(QStringLiteral(":body"), body);
    insert.bindValue(QStringLiteral(":now"), now());
    // Only an open ticket moves to pending; a resolved one gets the answer but keeps its status.
    // updated_at changes in both cases, which moves the ticket up in the list.
    QSqlQuery touch = prepare(QStringLiteral(
        "UPDATE tickets SET updated_at = :now, status = CASE WHEN status = 'open' THEN 'pending' ELSE status "
        "END WHERE id = :id"));
    touch.bindValue(QStringLiteral(":now"), now());
    touch.bindValue(QStringLiteral(":id"), ticketId);
    // The conditions run from left to right and stop at the first failure, so the commit is
    // reached only after both writes have succeeded.
    if (!exec(insert) || !exec(touch) || !transaction.commit())
        return internalError();
    return Done {};
}

// Appends a user message to a ticket that the account owns and that isn't closed. It doesn't
// trigger the support answer: if one is due, the next ticket() call adds it after this message.
Outcome<QJsonObject> AccountStore::addTicketMessage(const AuthContext &auth, const QString &ticketId,
                                                    const QString &body)
{
    Transaction transaction(m_connectionName);
    // One query settles ownership, status and the next seq. For a ticket holding seq 0 to 2 the
    // subquery gives 3; with no messages it would give -1 + 1 = 0.
    QSqlQuery owner = prepare(QStringLiteral(
        "SELECT status, (SELECT COALESCE(MAX(seq), -1) + 1 FROM ticket_messages WHERE ticket_id "
        "= t.id) FROM tickets t WHERE id = :id AND account_id = :account"));
    owner.bindValue(QStringLiteral(":id"), ticketId);
    owner.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(owner))
        return internalError();
    if (!owner.next())
        return ApiError { 404, QStringLiteral("ticket_not_found") };
    // Checked before anything is written, so a closed ticket keeps its thread and its updated_at.
    // The 409 tells this case apart from the 404 for an unknown ticket.
    if (owner.value(0).toString() == QLatin1String("closed"))
        return ApiError { 409, QStringLiteral("ticket_closed") };

    const QString id = credentials::newId();
    QSqlQuery insert = prepare(QStringLiteral(
        "INSERT INTO ticket_messages (id, ticket_id, seq, author_type, body, created_at) VALUES "
        "(:id, :ticket, :seq, 'user', :body, :now)"));
    insert.bindValue(QStringLiteral(":id"), id);
    insert.bindValue(QStringLiteral(":ticket"), ticketId);
    insert.bindValue(QStringLiteral(":seq"), owner.value(1).toInt());
    insert.bindValue(QStringLiteral(":body"), body);
    insert.bindValue(QStringLiteral(":now"), now());
    // A reply to a ticket that support marked resolved opens it again.
    QSqlQuery touch = prepare(
        QStringLiteral("UPDATE tickets SET updated_at = :now, status = CASE WHEN status = 'resolved' THEN "
                       "'open' ELSE status END WHERE id = :id"));
    // A pending ticket stays pending after a user reply. One reopened from resolved gets no second
    // automatic answer if its thread already holds an operator message.
    touch.bindValue(QStringLiteral(":now"), now());
    touch.bindValue(QStringLiteral(":id"), ticketId);
    if (!exec(insert) || !exec(touch) || !transaction.commit())
        return internalError();
    return QJsonObject { { QStringLiteral("id"), id },
                         { QStringLiteral("author_type"), QStringLiteral("user") },
                         { QStringLiteral("body"), body },
                         { QStringLiteral("created_at"), isoTime(now()) } };
}

// Adds one row per call, with no lookup of earlier reports, so a client that repeats an error is
// recorded each time.
Outcome<Done> AccountStore::recordClientError(const AuthContext &auth, const ClientErrorReport &report)
{
    QSqlQuery insert = prepare(QStringLiteral(
        "INSERT INTO client_errors (account_id, message, server_addr, sni, client_version, "
        "platform, created_at) VALUES (:account, :message, :server, :sni, :version, :platform, "
        ":now)"));
    insert.bindValue(QStringLiteral(":account"), auth.accountId);
    insert.bindValue(QStringLiteral(":message"), orEmpty(report.message));
    insert.bindValue(QStringLiteral(":server"), orEmpty(report.serverAddr));
    insert.bindValue(QStringLiteral(":sni"), orEmpty(report.sni));
    insert.bindValue(QStringLiteral(":version"), orEmpty(report.clientVersion));
    insert.bindValue(QStringLiteral(":platform"), orEmpty(report.platform));
    insert.bindValue(QStringLiteral(":now"), now());
    if (!exec(insert))
        return internalError();
    return Done {};
}

// Doesn't look for existing rows, so a second call for the same account would add another set. It
// opens no transaction itself: on false, the rows inserted before the failure are left to the
// caller's transaction, if there is one.
bool AccountStore::seedUsageHistory(const QString &accountId)
{
    // A few nodes of the catalogue, used on most of the 30 days before the account was made, with
    // amounts drawn from the account's id: every account has a history of its own, the same on
    // every read. The history ends a whole day before today begins, so that the last 24 hours (the
    // "1d" report, in hours) hold only what the account itself records, at any time of day.
    const QList<CatalogueServer> servers = catalogue();
    // An empty catalogue counts as success. The return also protects the node choice below, where
    // the remainder would otherwise be taken by zero.
    if (servers.isEmpty())
        return true;
    const QByteArray digest = QCryptographicHash::hash(accountId.toUtf8(), QCryptographicHash::Sha256);
    // The first eight bytes of the hash become the seed, read as big-endian so that the machine's
    // byte order doesn't matter. Setting the lowest bit keeps the seed from being zero, a state
    // the generator below could never leave.
    quint64 state = qFromBigEndian<quint64>(digest.constData()) | 1;
    // A xorshift generator: each call advances the shared state. The sequence of calls is thus
    // part of the result, and adding, removing or reordering one changes the values drawn after it
    // for every account.
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const qint64 day = 24 * 3600;
    // Rounds down to the start of the day in epoch time: with now at 200000, the remainder by
    // 86400 is 27200 and today is 172800.
    const qint64 today = now() - now() % day;
    constexpr qint64 MiB = 1024 * 1024;
    for (int back = 30; back >= 1; --back) {
        if (next() % 4 == 0)
            continue; // a day without traffic
        // One or two records for the day. Both may fall on the same node, since each draws its
        // node independently.
        const int nodes = 1 + int(next() % 2);
        for (int n = 0; n < nodes; ++n) {
            // Picks among the first four catalogue entries at most; with only two servers the
            // remainder is taken by 2, which keeps the index in range.
            const CatalogueServer &server
                = servers.at(int(next() % quint64(std::min<qsizetype>(servers.size(), 4))));
            // Gives from 5 MiB to just under 605 MiB, so a seeded record never has zero traffic.
            const qint64 down = qint64(next() % quint64(600 * MiB)) + 5 * MiB;
            QSqlQuery insert = prepare(QStringLiteral(
                "INSERT INTO usage_records (account_id, node_id, at, bytes_up, bytes_down) VALUES "
                "(:account, :node, :at, :up, :down)"));
            insert.bindValue(QStringLiteral(":account"), accountId);
            insert.bindValue(QStringLiteral(":node"), server.id);
            // With back at 1 the time falls between two days and one day before today begins; with
            // back at 30 the range starts 31 days before. The random part is less than a day, so
            // records stay within their own day.
            insert.bindValue(QStringLiteral(":at"), today - (back + 1) * day + qint64(next() % quint64(day)));
            // Upload is an eighth of the download in whole bytes: 5 MiB down, or 5242880 bytes,
            // gives 655360 up.
            insert.bindValue(QStringLiteral(":up"), down / 8);
            insert.bindValue(QStringLiteral(":down"), down);
            if (!exec(insert))
                return false;
        }
    }
    return true;
}

// Stores one usage record after checking the node and the amounts, so a rejected record leaves
// nothing in the table.
Outcome<Done> AccountStore::recordUsage(const AuthContext &auth, const UsageRecord &record)
{
    // Stays false when the catalogue is empty, so every node is then refused as unknown.
    bool known = false;
    for (const CatalogueServer &server : catalogue())
        known = known || server.id == record.nodeId;
    if (!known)
        return ApiError { 400, QStringLiteral("unknown_node") };
    // Zero is accepted in either direction; only negative amounts are refused, as they would lower
    // any total summed over the records.
    if (record.bytesUp < 0 || record.bytesDown < 0)
        return ApiError { 400, QStringLiteral("invalid_bytes") };
    QSqlQuery insert = prepare(
        QStringLiteral("INSERT INTO usage_records (account_id, node_id, at, bytes_up, bytes_down) VALUES "
                       "(:account, :node, :at, :up, :down)"));
    insert.bindValue(QStringLiteral(":account"), auth.accountId);
    insert.bindValue(QStringLiteral(":node"), record.nodeId);
    // A time of zero or below means that none was given, and the current time is used. A positive
    // time is stored as it is, with no check against the clock.
    insert.bindValue(QStringLiteral(":at"), record.at > 0 ? record.at : now());
    insert.bindValue(QStringLiteral(":up"), record.bytesUp);
    insert.bindValue(QStringLiteral(":down"), record.bytesDown);
    if (!exec(insert))
        return internalError();
    return Done {};
}

// Returns the account's records in time order. Finding none is a success with an empty list, so
// callers can tell it from a database error.
Outcome<QList<UsageRecord>> AccountStore::usageRecords(const AuthContext &auth, qint64 from, qint64 to)
{
    // The start is included and the end is not, so adjoining ranges never count a record twice:
    // one at 86400 is left out of 0 to 86400 and belongs to the range that starts at 86400. Equal
    // bounds give nothing.
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT node_id, at, bytes_up, bytes_down FROM usage_records WHERE account_id = :account "
        "AND at >= :from AND at < :to ORDER BY at"));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    query.bindValue(QStringLiteral(":from"), from);
    query.bindValue(QStringLiteral(":to"), to);
    if (!exec(query))
        return internalError();
    // The records are filled by position, so the selected columns must keep the order of
    // UsageRecord's fields; swapping the two byte columns would still compile.
    QList<UsageRecord> records;
    while (query.next())
        records.append(UsageRecord { query.value(0).toString(), query.value(1).toLongLong(),
                                     query.value(2).toLongLong(), query.value(3).toLongLong() });
    return records;
}

} // namespace quorvi::devkit
