#include "account_service.h"

#include "account_api.h"
#include "node_listeners.h"
#include "service_log.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>

namespace quorvi::devkit {

namespace {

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
class AccountHttpServer final : public QAbstractHttpServer
{
public:
    explicit AccountHttpServer(AccountApi &api)
        : m_api(api)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QString path = request.url().path(QUrl::FullyEncoded);
        ApiReply reply;
        if (path == QLatin1String("/api") || path.startsWith(QLatin1String("/api/"))) {
            ApiRequest call;
            call.method = methodName(request.method());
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

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        write(makeResponder(request, socket), ApiReply::error(404, QStringLiteral("not_found")));
    }

private:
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

    AccountApi &m_api;
};

AccountService::AccountService(ServiceOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_store(m_options.store)
    , m_nodes(std::make_unique<NodeListeners>())
    , m_api(std::make_unique<AccountApi>(m_store, *m_nodes))
{
}

AccountService::~AccountService()
{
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
    for (const CatalogueServer &server : m_store.catalogue()) {
        const quint16 port = m_nodes->open(server.id, server.lastPort);
        if (port == 0) {
            qCWarning(lcAccountService).noquote() << "no loopback listener for node" << server.id;
            continue;
        }
        if (port != server.lastPort)
            m_store.rememberPort(server.id, port);
    }

    m_api->setSignInLimits(m_options.signIn);
    m_http = std::make_unique<AccountHttpServer>(*m_api);
    auto *tcp = new GuardedTcpServer(m_options.requests);
    if (!tcp->listen(m_options.host, m_options.port)) {
        m_error = QStringLiteral("cannot listen on %1:%2: %3")
                      .arg(m_options.host.toString())
                      .arg(m_options.port)
                      .arg(tcp->errorString());
        delete tcp;
        m_http.reset();
        return false;
    }
    m_http->bind(tcp); // the HTTP server owns it from here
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
