#pragma once

#include "engine/quorvi_ffi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>

// The development engine's control export, which the client never calls: tests use it to make the
// engine slow or failing, to script its statistics and to read its counters.
inline QJsonObject devkitControl(const QJsonObject &command = {})
{
    static QLibrary library(
        QDir(QCoreApplication::applicationDirPath()).filePath(quorvi::QuorviFFI::libraryFileName()));
    using ControlFn = char *(*)(const char *);
    using FreeFn = void (*)(char *);
    const auto control = reinterpret_cast<ControlFn>(library.resolve("QuorviDevkitControl"));
    const auto release = reinterpret_cast<FreeFn>(library.resolve("QuorviFreeString"));
    if (!control || !release) {
        qFatal("development engine not found: %s", qPrintable(library.errorString()));
    }
    char *raw = control(QJsonDocument(command).toJson(QJsonDocument::Compact).constData());
    const QJsonObject state = QJsonDocument::fromJson(QByteArray(raw)).object();
    release(raw);
    return state;
}

// A free loopback port for a listener the engine opens later. The port is released before the
// engine binds it, so it is taken below the system's ephemeral range: there, neither the outgoing
// connections nor the port-0 listeners of tests running in parallel can land on it in between.
// A random start keeps parallel test processes apart; the port is checked free when chosen.
inline quint16 freeLoopbackPort()
{
    int ephemeralStart = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const int start = QString::fromLatin1(range.readAll())
                              .split(QRegularExpression(QStringLiteral("\\s+")))
                              .value(0)
                              .toInt();
        if (start > 12000) {
            ephemeralStart = start;
        }
    }
    const int low = 10000;
    const int span = ephemeralStart - low;
    const int first = QRandomGenerator::global()->bounded(span);
    for (int i = 0; i < span; ++i) {
        const quint16 port = quint16(low + (first + i) % span);
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
