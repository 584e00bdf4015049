/*
 * Parses and applies plans that make a run of requests fail on purpose. Two parsers, one for a
 * JSON body and one for command-line text, check a plan part by part and give back either the
 * finished plan or nothing plus a reason. The switch holds one armed plan and the number of faults
 * left in it: a matching request uses up one and receives a copy of the plan, and others pass
 * through. The total of served faults survives both arming and clearing.
 */
#include "fault_switch.h"

#include <QJsonValue>

namespace quorvi::devkit {

namespace {

std::optional<FaultPlan::Mode> modeNamed(const QString &name)
{
    if (name == QLatin1String("status"))
        return FaultPlan::Mode::Status;
    if (name == QLatin1String("stall"))
        return FaultPlan::Mode::Stall;
    if (name == QLatin1String("garbage"))
        return FaultPlan::Mode::Garbage;
    return std::nullopt;
}

QString modeName(FaultPlan::Mode mode)
{
    switch (mode) {
    case FaultPlan::Mode::Status:
        return QStringLiteral("status");
    case FaultPlan::Mode::Stall:
        return QStringLiteral("stall");
    case FaultPlan::Mode::Garbage:
        return QStringLiteral("garbage");
    }
    return {};
}

bool isErrorStatus(int status)
{
    return status >= 400 && status <= 599;
}

} // namespace

std::optional<FaultPlan> FaultPlan::fromJson(const QJsonObject &body, QString *error)
{
    FaultPlan plan;
    const auto mode = modeNamed(body.value(QLatin1String("mode")).toString());
    if (!mode) {
        *error = QStringLiteral("mode");
        return std::nullopt;
    }
    plan.mode = *mode;
    const QJsonValue count = body.value(QLatin1String("count"));
    // An absent field keeps the plan's default, while one of the wrong type refuses the whole
    // body. toInt(-1) yields -1 for a fraction or an overflow, so 2.5 is refused rather than cut
    // to 2.
    if (!count.isUndefined()) {
        if (!count.isDouble() || count.toInt(-1) < 0) {
            *error = QStringLiteral("count");
            return std::nullopt;
        }
        plan.count = count.toInt();
    }
    const QJsonValue status = body.value(QLatin1String("status"));
    if (!status.isUndefined()) {
        if (!status.isDouble() || !isErrorStatus(status.toInt())) {
            *error = QStringLiteral("status");
            return std::nullopt;
        }
        plan.status = status.toInt();
    }
    const QJsonValue path = body.value(QLatin1String("path"));
    if (!path.isUndefined()) {
        if (!path.isString()) {
            *error = QStringLiteral("path");
            return std::nullopt;
        }
        plan.pathPrefix = path.toString();
    }
    const QJsonValue stall = body.value(QLatin1String("stall_ms"));
    if (!stall.isUndefined()) {
        if (!stall.isDouble() || stall.toInt(-1) < 0) {
            *error = QStringLiteral("stall_ms");
            return std::nullopt;
        }
        plan.stallMs = stall.toInt();
    }
    return plan;
}

std::optional<FaultPlan> FaultPlan::fromArgument(const QString &text, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) {
        *error = QStringLiteral("expected MODE:N or MODE:N:PATH");
        return std::nullopt;
    }
    FaultPlan plan;
    bool numeric = false;
    // A number is tried before the mode names: "503:2:/v1/auth/" becomes a Status plan with status
    // 503 for two requests under that path, while "status:2" keeps the default status of 500.
    const int status = parts[0].toInt(&numeric);
    if (numeric) {
        if (!isErrorStatus(status)) {
            *error = QStringLiteral("a status must be from 400 to 599");
            return std::nullopt;
        }
        plan.mode = Mode::Status;
        plan.status = status;
    } else if (const auto mode = modeNamed(parts[0])) {
        plan.mode = *mode;
    } else {
        *error = QStringLiteral("MODE is status, stall, garbage or an HTTP status");
        return std::nullopt;
    }
    bool ok = false;
    plan.count = parts[1].toInt(&ok);
    if (!ok || plan.count < 0) {
        *error = QStringLiteral("N must be a number of requests");
        return std::nullopt;
    }
    if (parts.size() == 3)
        plan.pathPrefix = parts[2];
    return plan;
}

void FaultSwitch::arm(const FaultPlan &plan)
{
    m_plan = plan;
    m_remaining = plan.count;
}

void FaultSwitch::clear()
{
    m_plan.reset();
    m_remaining = 0;
}

std::optional<FaultPlan> FaultSwitch::take(const QString &path)
{
    // A used-up plan stays stored but no longer fires. The control path is exempt even under an
    // empty prefix, so a plan that matches everything cannot lock out the endpoint that controls
    // it.
    if (!m_plan || m_remaining <= 0 || path == QLatin1String(kControlPath))
        return std::nullopt;
    if (!path.startsWith(m_plan->pathPrefix))
        return std::nullopt;
    --m_remaining;
    ++m_served;
    return m_plan;
}

// Once the count is spent the mode reads "none", yet the path still shows the last plan until
// clear() or a new arm().
QJsonObject FaultSwitch::state() const
{
    return { { QStringLiteral("mode"),
               m_plan && m_remaining > 0 ? modeName(m_plan->mode) : QStringLiteral("none") },
             { QStringLiteral("remaining"), m_remaining },
             { QStringLiteral("path"), m_plan ? m_plan->pathPrefix : QString() },
             { QStringLiteral("served"), m_served } };
}

} // namespace quorvi::devkit
