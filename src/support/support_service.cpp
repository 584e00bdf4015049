#include "support/support_service.h"

#include "account/account_errors.h"
#include "account/account_provider.h"
#include "account/user_agent_client.h"
#include "core/async.h"
#include "core/log.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

namespace quorvi {

namespace {
const Log log(lcSupport, u"SupportService: ");
// Counts the description's part of a subject only; the prefix is added after the cut.
constexpr qsizetype kSubjectLength = 80;
// A log larger than this is read from its end only (500 lines fit easily).
constexpr qint64 kMaxTailBytes = 2 * 1024 * 1024;
} // namespace

// What a finished request hands back. A 401 or a timeout never gets this far, as send throws for
// both; other statuses, including 404 or 500, arrive here and are judged by the caller.
struct SupportService::Reply
{
    int status = 0;
    QByteArray body;
};

SupportService::SupportService(AccountProvider &account, std::unique_ptr<UserAgentClient> client)
    : SupportService(account, std::move(client), Options {})
{
}

SupportService::SupportService(AccountProvider &account, std::unique_ptr<UserAgentClient> client,
                               Options options)
    : m_account(&account)
    , m_client(client ? std::move(client) : std::make_unique<UserAgentClient>())
    , m_options(std::move(options))
{
    if (m_options.logPath.isEmpty()) {
        m_options.logPath = defaultLogPath();
    }
}

SupportService::~SupportService() = default;

QString SupportService::defaultLogPath()
{
    // A variable that is set but empty counts as unset, so each step tests for emptiness and falls
    // to the next.
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty()) {
        base = qEnvironmentVariable("XDG_DATA_HOME");
    }
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return base + QStringLiteral("/quorvi/quorvi.log");
}

QString SupportService::subjectFor(SupportType type, const QString &description)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Trimming comes before collapsing, otherwise leading white space would survive as one space
    // and a blank description would not end up empty. For example, "  VPN\n\tdrops " becomes "VPN
    // drops".
    QString text = description.trimmed();
    text.replace(space, QStringLiteral(" "));
    text.truncate(kSubjectLength);
    if (text.isEmpty()) {
        return supportSubjectPrefix(type) + QStringLiteral(" support request");
    }
    return supportSubjectPrefix(type) + QLatin1Char(' ') + text;
}

// Reads at most the last kMaxTailBytes, cuts them into lines and keeps the newest logTailLines. An
// empty log gives an empty string, not nullopt, so callers test for both.
std::optional<QString> SupportService::readDesktopLogTail() const
{
    QFile file(m_options.logPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    // With a file of 3 MiB the reading starts at 1 MiB and covers the last 2 MiB; a smaller file
    // is read from its start.
    if (size > kMaxTailBytes && !file.seek(size - kMaxTailBytes)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll reports no failure by itself: it returns what it got, so the error state has to be
    // asked for separately.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    if (size > kMaxTailBytes) {
        // Started inside a line: drop its rest.
        const qsizetype newline = bytes.indexOf('\n');
        // Cutting at the byte level, before decoding, also removes a UTF-8 character split by the
        // seek, since a line break byte never occurs inside one. Without any line break nothing is
        // known to be a whole line, so nothing is kept.
        bytes = newline < 0 ? QByteArray() : bytes.mid(newline + 1);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty piece; left in, that piece would take one of the
    // places in the line limit.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast(); // the line break that ends the file ends the last line
    }
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    if (lines.size() > logTailLines) {
        // With 620 lines the copy starts at index 120 and holds the newest 500.
        lines = lines.mid(lines.size() - logTailLines);
    }
    return lines.join(QLatin1Char('\n'));
}

// Built on every call and not cached, because the tokens and the configuration can change while
// the service lives.
SecretScrubber SupportService::scrubber() const
{
    SecretScrubber scrubber;
    if (m_account) {
        if (const auto &session = m_account->session()) {
            scrubber.addKnownSecret(session->accessToken);
            scrubber.addKnownSecret(session->refreshToken);
        }
        if (const auto &config = m_account->config(); config && config->tunnel) {
            scrubber.addKnownSecret(config->tunnel->psk);
        }
    }
    // The callback is optional; an empty std::function must not be called.
    if (m_options.knownSecrets) {
        for (const QString &secret : m_options.knownSecrets()) {
            scrubber.addKnownSecret(secret);
        }
    }
    return scrubber;
}

bool SupportService::canRun() const
{
    // The QPointer turns null when the account object is destroyed, so it is tested before
    // anything is asked of it.
    return m_account && !m_account->serverUrlText().isEmpty() && m_account->isSignedIn();
}

QCoro::Task<SupportService::Reply> SupportService::send(QByteArray method, QString path,
                                                        std::optional<QJsonObject> body)
{
    if (!canRun()) {
        throw SupportNotLoggedIn();
    }
    const QString url = m_account->serverUrlText() + path;
    const std::shared_ptr<UserAgentClient> client = m_client;
    const auto timeout = m_options.timeout;
    const QByteArray payload = body ? QJsonDocument(*body).toJson(QJsonDocument::Compact) : QByteArray();
    AccountProvider::AccessCall<Reply> call
        = [client, url, method, payload, timeout,
           hasBody = body.has_value()](QString token) -> QCoro::Task<Reply> {
        QNetworkRequest request { QUrl(url) };
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("Accept", "application/json");
        if (hasBody) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        }
        request.setTransferTimeout(int(timeout.count()));
        const std::optional<HttpResponse> response
            = co_await awaitWithTimeout(client->fetch(request, method, payload), timeout);
        if (!response) {
            throw TransportException(QNetworkReply::TimeoutError, UserAgentClient::timeoutMessage(timeout),
                                     QUrl(url));
        }
        if (response->status == 401) {
            throw ApiException(QStringLiteral("unauthorized"), 401);
        }
        co_return Reply { response->status, response->body };
    };
    co_return co_await m_account->withAccess<Reply>(std::move(call));
}

QCoro::Task<SupportSubmitResult> SupportService::submitTicket(bool anonymous, bool attachLogs,
                                                              SupportContext context, QString description,
                                                              SupportType type)
{
    if (!canRun()) {
        co_return SupportSubmitResult {};
    }
    const SecretScrubber clean = scrubber();
    QJsonObject body;
    body.insert(QStringLiteral("subject"), clean.scrub(subjectFor(type, description)));
    body.insert(QStringLiteral("category"), supportCategory(type));
    body.insert(QStringLiteral("body"), clean.scrub(description));
    if (anonymous) {
        body.insert(QStringLiteral("anonymous"), true);
    }
    QJsonObject map = context.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        it.value() = clean.scrub(it.value().toString());
    }
    body.insert(QStringLiteral("context"), map);
    if (attachLogs) {
        if (const std::optional<QString> tail = readDesktopLogTail(); tail && !tail->isEmpty()) {
            body.insert(QStringLiteral("logs"), clean.scrub(*tail));
        }
    }
    try {
        const Reply reply = co_await send("POST", QStringLiteral("/v1/support/tickets"), body);
        if (reply.status < 200 || reply.status > 299) {
            logWarning(log, QStringLiteral("filing a ticket got HTTP %1").arg(reply.status));
            co_return SupportSubmitResult {};
        }
        SupportSubmitResult result;
        result.ok = true;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        if (document.isObject() && document.object().value(u"number").isDouble()) {
            result.number = supportInt(document.object().value(u"number"));
        }
        co_return result;
    } catch (...) {
        logWarning(log,
                   QStringLiteral("filing a ticket failed: ") + describeException(std::current_exception()));
        co_return SupportSubmitResult {};
    }
}

namespace {
// An empty body is a parse error, and a valid array such as [] is refused too, so callers can look
// up keys straight away.
QJsonObject replyObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw FormatError(QStringLiteral("the support reply is not a JSON object"));
    }
    return document.object();
}

// Runs before replyObject, so an error page that is not JSON is reported by its status and not as
// a FormatError.
void checkStatus(int status)
{
    if (status < 200 || status > 299) {
        throw SupportHttpError(status);
    }
}

// Keeps an id within one path segment: "a/b?c" becomes "a%2Fb%3Fc". The encoded text is pure
// ASCII, so Latin-1 loses nothing.
QString pathComponent(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}
} // namespace

QCoro::Task<QList<SupportTicketSummary>> SupportService::listMyTickets()
{
    const Reply reply = co_await send("GET", QStringLiteral("/v1/support/tickets?status=all"), std::nullopt);
    checkStatus(reply.status);
    const QJsonObject object = replyObject(reply.body);
    const QJsonValue tickets = object.value(u"tickets");
    QList<SupportTicketSummary> list;
    // A missing or null "tickets" means no tickets; any other type than an array is an error.
    if (tickets.isUndefined() || tickets.isNull()) {
        co_return list;
    }
    if (!tickets.isArray()) {
        throw FormatError(QStringLiteral("\"tickets\" is not an array"));
    }
    for (const QJsonValue &item : tickets.toArray()) {
        // One bad entry fails the whole list; no partial list is returned.
        if (!item.isObject()) {
            throw FormatError(QStringLiteral("a ticket is not an object"));
        }
        list.append(SupportTicketSummary::fromJson(item.toObject()));
    }
    co_return list;
}

QCoro::Task<SupportTicketThread> SupportService::getTicket(QString ticketId)
{
    const Reply reply = co_await send("GET", QStringLiteral("/v1/support/tickets/") + pathComponent(ticketId),
                                      std::nullopt);
    checkStatus(reply.status);
    co_return SupportTicketThread::fromJson(replyObject(reply.body));
}

QCoro::Task<> SupportService::postMessage(QString ticketId, QString text)
{
    const QJsonObject body { { QStringLiteral("body"), scrubber().scrub(text) } };
    const Reply reply = co_await send(
        "POST",
        QStringLiteral("/v1/support/tickets/") + pathComponent(ticketId) + QStringLiteral("/messages"), body);
    checkStatus(reply.status);
}

} // namespace quorvi
