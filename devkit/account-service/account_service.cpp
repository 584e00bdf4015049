/*
 * Runs the account service: start() opens the store and the node listeners, then puts an HTTP
 * server in front of AccountApi. Each request enters handleRequest(), which tries the fault
 * controls, then an armed fault, and last copies the request into an ApiRequest for
 * AccountApi::handle(). Every answer that is sent leaves as an ApiReply through write().
 * AccountService owns the store, listeners, API and fault switch, while the HTTP server only holds
 * references, so it has to go first on shutdown. port() and baseUrl() give a usable address only
 * after start() has returned true.
 */
#include "account_service.h"

#include "account_api.h"
#include "fault_switch.h"
#include "node_listeners.h"
#include "service_log.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace quorvi::devkit {

namespace {

// Gives the API and the log a plain text method. Whatever the switch does not list becomes "OTHER"
// and is still passed on, so refusing it is left to the API.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Returns the first header whose name matches, ignoring case as HTTP requires. A missing header
// and an empty one both come back as an empty array, so callers cannot tell them apart.
QByteArray header(const QHttpServerRequest &request, const QByteArray &name)
{
    const auto headers = request.headers();
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

// Hands every request to AccountApi and writes its reply; requests outside "/api" get a JSON 404.
// The fault switch goes first: an armed fault answers (or stalls) instead of the API.
class AccountHttpServer final : public QAbstractHttpServer
{
public:
    AccountHttpServer(AccountApi &api, FaultSwitch &faults)
        : m_api(api)
        , m_faults(faults)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Percent-escapes stay encoded, so an escaped slash (%2F) inside a segment is not mistaken
        // for a separator.
        const QString path = request.url().path(QUrl::FullyEncoded);
        const QString apiPath = path.mid(4);
        // Must come before the fault switch is asked; otherwise an armed fault could answer the
        // very request meant to clear it.
        if (apiPath == QLatin1String(FaultSwitch::kControlPath)) {
            write(makeResponder(request, socket), controlFaults(request));
            return true;
        }
        if (const auto fault = m_faults.take(apiPath)) {
            qCInfo(lcAccountService).noquote()
                << methodName(request.method()) << apiPath << "answered by the fault switch";
            switch (fault->mode) {
            case FaultPlan::Mode::Status:
                write(makeResponder(request, socket),
                      ApiReply::error(fault->status, QStringLiteral("server_error")));
                return true;
            // Markup, a control byte and a cut-off JSON object in one body: it does not parse as
            // JSON, which exercises the client's handling of unreadable replies.
            case FaultPlan::Mode::Garbage: {
                ApiReply garbage;
                garbage.body
                    = QByteArrayLiteral("<html><body>502 Bad Gateway</body></html>\x01{\"access_token\":");
                write(makeResponder(request, socket), garbage);
                return true;
            }
            case FaultPlan::Mode::Stall: {
                // No answer; the connection is dropped later unless the client gives up first.
                QPointer<QTcpSocket> held(socket);
                // The socket is also the timer's context object, so if the client disconnects and
                // the socket is destroyed first, the callback does not run.
                QTimer::singleShot(fault->stallMs, socket, [held] {
                    if (held)
                        held->abort();
                });
                // True although nothing was written: it claims the request, so Qt does not go on
                // to missingHandler() and send a 404.
                return true;
            }
            }
        }
        ApiReply reply;
        // Comparing with "/api/" as well as the bare "/api" keeps out paths that merely begin with
        // the same letters, such as "/apis".
        if (path == QLatin1String("/api") || path.startsWith(QLatin1String("/api/"))) {
            ApiRequest call;
            call.method = methodName(request.method());
            // Drops the four characters of "/api": "/api/v1/x" becomes "/v1/x", and a bare "/api"
            // becomes an empty path.
            call.path = path.mid(4);
            call.query = request.query();
            call.body = request.body();
            call.authorization = header(request, "Authorization");
            call.ifNoneMatch = header(request, "If-None-Match");
            call.userAgent = header(request, "User-Agent");
            call.remoteAddress = request.remoteAddress().toString();
            reply = m_api.handle(call);
        } else {
            reply = ApiReply::error(404, QStringLiteral("not_found"));
        }
        write(makeResponder(request, socket), reply);
        return true;
    }

    // QAbstractHttpServer calls this when handleRequest() returns false. As handleRequest()
    // returns true on every path, the usual 404 for foreign paths is produced there.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        write(makeResponder(request, socket), ApiReply::error(404, QStringLiteral("not_found")));
    }

private:
    // GET reads the switch; POST arms it ({"mode": "none"} clears it). Loopback callers only.
    ApiReply controlFaults(const QHttpServerRequest &request)
    {
        if (!request.remoteAddress().isLoopback())
            return ApiReply::error(403, QStringLiteral("forbidden"));
        if (request.method() == QHttpServerRequest::Method::Get)
            return ApiReply::ok(m_faults.state());
        if (request.method() != QHttpServerRequest::Method::Post)
            return ApiReply::error(405, QStringLiteral("method_not_allowed"));
        const QJsonDocument document = QJsonDocument::fromJson(request.body());
        // Malformed JSON yields a null document, so this one test refuses both unparsable bodies
        // and valid JSON that is not an object.
        if (!document.isObject())
            return ApiReply::error(400, QStringLiteral("invalid_json"));
        if (document.object().value(QLatin1String("mode")).toString() == QLatin1String("none")) {
            m_faults.clear();
            return ApiReply::ok(m_faults.state());
        }
        // Filled by fromJson() and passed into the 400 reply, to tell the caller which field was
        // refused.
        QString field;
        const auto plan = FaultPlan::fromJson(document.object(), &field);
        if (!plan)
            return ApiReply::error(400, QStringLiteral("invalid_type"), field);
        m_faults.arm(*plan);
        return ApiReply::ok(m_faults.state());
    }

    // A 304 carries no body, so its content type is left out and its length is 0 whatever
    // reply.body holds; the ETag is still sent. The status line has to precede the headers, and
    // the headers the body.
    static void write(QHttpServerResponder &&responder, const ApiReply &reply)
    {
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        const bool notModified = reply.status == 304;
        if (!notModified)
            responder.writeHeader("Content-Type", reply.contentType);
        if (!reply.etag.isEmpty())
            responder.writeHeader("ETag", reply.etag);
        responder.writeHeader("Cache-Control", "no-store");
        for (const auto &[name, value] : reply.headers)
            responder.writeHeader(name, value);
        responder.writeHeader("Content-Length", QByteArray::number(notModified ? 0 : reply.body.size()));
        responder.writeBody(notModified ? QByteArray() : reply.body);
    }

    // Both belong to AccountService and must outlive this server; m_http is declared after them
    // there, so it is destroyed before them.
    AccountApi &m_api;
    FaultSwitch &m_faults;
};

// Members are initialised in the order the header declares them: the store reads m_options, not
// the moved-from parameter, and the API binds to the store and listeners built just before it.
// Reordering those declarations would break this.
AccountService::AccountService(ServiceOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_store(m_options.store)
    , m_nodes(std::make_unique<NodeListeners>())
    , m_api(std::make_unique<AccountApi>(m_store, *m_nodes))
{
    if (m_options.faults)
        m_faults.arm(*m_options.faults);
}

AccountService::~AccountService()
{
    // The HTTP server goes first, so no request can reach the API while the node listeners are
    // closing.
    m_http.reset();
    m_nodes->closeAll();
}

bool AccountService::start()
{
    if (!m_store.open(m_options.databasePath)) {
        m_error = QStringLiteral("cannot open the database %1: %2")
                      .arg(m_options.databasePath, m_store.errorString());
        return false;
    }
    if (!m_options.updateVersion.isEmpty())
        m_store.setUpdateVersion(m_options.updateVersion);

    // Nodes keep the port of the previous run when it is still free, so that configurations a
    // client saved keep working across restarts.
    // A catalogue with more servers than listeners can be opened has the rest answer on the
    // listeners of the first ones, in turn.
    QHash<QString, quint16> moved;
    QStringList opened;
    int shared = 0;
    for (const CatalogueServer &server : m_store.catalogue()) {
        const quint16 port = m_nodes->open(server.id, server.lastPort);
        // A node without its own listener does not stop the start. With A and B open and C, D and
        // E failing, the counter gives C to A, D to B and E to A. The isEmpty() test also guards
        // the modulo against a zero size.
        if (port == 0) {
            if (opened.isEmpty() || !m_nodes->share(server.id, opened.at(shared++ % opened.size())))
                qCWarning(lcAccountService).noquote() << "no loopback listener for node" << server.id;
            continue;
        }
        opened.append(server.id);
        // Only nodes that got a listener on a different port are recorded: a last port of 40001
        // that opens as 40007 is, an unchanged one or a shared node is not.
        if (port != server.lastPort)
            moved.insert(server.id, port);
    }
    if (shared > 0)
        qCInfo(lcAccountService).noquote()
            << shared << "nodes share the listeners of others (" << opened.size() << "listeners)";
    m_store.rememberPorts(moved);

    m_api->setSignInLimits(m_options.signIn);
    m_http = std::make_unique<AccountHttpServer>(*m_api, m_faults);
    auto *tcp = new GuardedTcpServer(m_options.requests);
    if (!tcp->listen(m_options.host, m_options.port)) {
        // The error text is read before the delete, and the server is deleted by hand because
        // bind() has not yet taken it over.
        m_error = QStringLiteral("cannot listen on %1:%2: %3")
                      .arg(m_options.host.toString())
                      .arg(m_options.port)
                      .arg(tcp->errorString());
        delete tcp;
        m_http.reset();
        return false;
    }
    m_http->bind(tcp); // the HTTP server owns it from here
    // Asked of the socket rather than the options, since port 0 lets the system choose. baseUrl()
    // uses m_port, so the public URL can only be set after this.
    m_port = tcp->serverPort();
    m_api->setPublicBaseUrl(baseUrl());
    return true;
}

QString AccountService::baseUrl() const
{
    QString host = m_options.host.toString();
    if (m_options.host.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("http://%1:%2/api").arg(host).arg(m_port);
}

} // namespace quorvi::devkit
