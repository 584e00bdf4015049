#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi::devkit {

// What the service does instead of answering, for a number of requests.
struct FaultPlan
{
    enum class Mode {
        Status, // answer with `status` (500 unless given) and {"error": "server_error"}
        Stall, // read the request and never answer (the connection is dropped after `stallMs`)
        Garbage, // answer 200 "application/json" with a body that is not JSON
    };

    Mode mode = Mode::Status;
    int count = 1; // requests that get the fault; later ones are answered normally
    int status = 500;
    // Only requests whose path (below "/api") starts with this get the fault; "" matches all.
    QString pathPrefix;
    int stallMs = 60000;

    // From the control endpoint's body: {"mode": "status" | "stall" | "garbage", "count": N,
    // "status": S, "path": "/v1/auth/", "stall_ms": MS}. None, with the reason in `error`, for a
    // body that does not say one of those.
    static std::optional<FaultPlan> fromJson(const QJsonObject &body, QString *error);
    // From the command line: "MODE:N" or "MODE:N:PATH" (MODE as above, or "500", "503", ... for a
    // status).
    static std::optional<FaultPlan> fromArgument(const QString &text, QString *error);
};

// A development-only switch that makes the next requests fail. Armed from the command line or by the
// loopback-only control endpoint; requests to the control endpoint itself never count.
class FaultSwitch
{
public:
    static constexpr const char *kControlPath = "/v1/devkit/faults";

    void arm(const FaultPlan &plan);
    void clear();
    // The fault for a request to `path` (below "/api"), using up one of the planned count; none
    // when the request is to be answered normally.
    std::optional<FaultPlan> take(const QString &path);
    // {"mode", "remaining", "path", "served"}: what is armed and how many faults were served.
    QJsonObject state() const;

private:
    std::optional<FaultPlan> m_plan;
    int m_remaining = 0;
    int m_served = 0;
};

} // namespace quorvi::devkit
