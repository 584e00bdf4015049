#pragma once

#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// Loopback only, whatever the system's proxy settings say: asking them starts Qt's proxy lookup
// thread, which a short test process can end while it still winds down (a leak report of its
// thread data at exit).
//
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
        probe.setProxy(QNetworkProxy::NoProxy);
        if (probe.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    QTcpServer probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A loopback port that refuses every connection while this object lives: bound but never listening,
// so that neither a listener of a test running beside this one nor an outgoing connection can take
// it meanwhile (a port merely closed again can be).
class RefusingPort
{
public:
    RefusingPort()
    {
        m_socket.setProxy(QNetworkProxy::NoProxy);
        m_socket.bind(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};
