#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <optional>
#include <utility>

namespace quorvi::devkit {

// One HTTP request as the handlers see it: the path is what follows "/api", still
// percent-encoded and without its query.
struct ApiRequest
{
    QByteArray method; // "GET", "POST", ...
    QString path; // e.g. "/v1/me/devices/abc"
    QUrlQuery query;
    QByteArray body;
    QByteArray authorization;
    QByteArray ifNoneMatch;
    QByteArray userAgent;
    QString remoteAddress;
};

struct ApiReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QByteArray etag;
    // Further headers, e.g. "Retry-After".
    QList<std::pair<QByteArray, QByteArray>> headers;

    static ApiReply json(int status, const QJsonObject &object)
    {
        ApiReply reply;
        reply.status = status;
        reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
        return reply;
    }
    static ApiReply ok(const QJsonObject &object = {}) { return json(200, object); }
    static ApiReply error(int status, const QString &code, const QString &field = {})
    {
        QJsonObject object { { QStringLiteral("error"), code } };
        if (!field.isEmpty())
            object.insert(QStringLiteral("field"), field);
        return json(status, object);
    }
};

// A refusal that the handlers turn into a 4xx (or, for a broken store, a 500) with
// {"error": code}.
struct ApiError
{
    int status = 400;
    QString code;
    QString field = {};

    ApiReply toReply() const { return ApiReply::error(status, code, field); }
};

inline ApiError internalError()
{
    return ApiError { 500, QStringLiteral("internal") };
}

// The value of an operation or the reason it was refused.
template <typename T> class Outcome
{
public:
    Outcome(T value)
        : m_value(std::move(value))
    {
    }
    Outcome(ApiError error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T &value() { return *m_value; }
    const T &value() const { return *m_value; }
    T *operator->() { return &*m_value; }
    const T *operator->() const { return &*m_value; }
    const ApiError &error() const { return m_error; }

private:
    std::optional<T> m_value;
    ApiError m_error;
};

// Operations without a value.
struct Done
{
};

} // namespace quorvi::devkit
