#pragma once

// A local measuring service for the speed test, on the test's own event loop: a SOCKS5 front whose
// answers can be made to refuse, and three listeners (download, upload, latency) that speak the
// measuring protocol and can be made to stall, to keep their count or to stay silent. Everything a
// client sends before the measuring starts is recorded per connection.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>
#include <optional>

class MeasuringServer : public QObject
{
public:
    enum class Kind { Download, Upload, Latency };

    // Behaviour; change before the client connects.
    QByteArray greetingReply = QByteArray("\x05\x00", 2);
    quint8 connectRep = 0x00;
    int transferMs = 300; // how long a download sends
    std::optional<qint64> downloadBytes; // send this much, then stall with the connection open
    bool sendCount = true; // the upload's 8-byte count
    std::optional<quint64> reportedCount; // a count to report in place of the real one
    bool echo = true; // latency probes answered
    int closeAfterProbes = -1; // end the latency connection after this many answers
    bool floodLatency = false; // the latency connection sends without end instead of echoing
    std::optional<qint64> uploadReadRate; // bytes a second the upload reads (at once when unset)

    // What arrived.
    QList<QByteArray> socksHandshakes; // greeting and request of each proxied connection
    QList<QByteArray> modeHeaders; // in the order the connections sent them
    QList<Kind> kinds;
    qint64 uploadReceived = 0;
    int probesAnswered = 0;
    qint64 floodSent = 0; // what the flooding latency connection got the client's system to take

    MeasuringServer()
    {
        listenOn(m_socks, [this](QTcpSocket *s) { serveSocks(s); });
        listenOn(m_download, [this](QTcpSocket *s) { serveMeasuring(s, Kind::Download); });
        listenOn(m_upload, [this](QTcpSocket *s) { serveMeasuring(s, Kind::Upload); });
        listenOn(m_latency, [this](QTcpSocket *s) { serveMeasuring(s, Kind::Latency); });
    }

    QString socksListen() const { return QStringLiteral("127.0.0.1:%1").arg(m_socks.serverPort()); }
    quint16 port(Kind kind) const
    {
        return kind == Kind::Download ? m_download.serverPort()
            : kind == Kind::Upload    ? m_upload.serverPort()
                                      : m_latency.serverPort();
    }

private:
    void listenOn(QTcpServer &server, std::function<void(QTcpSocket *)> serve)
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [&server, serve] {
            while (QTcpSocket *s = server.nextPendingConnection())
                serve(s);
        });
    }

    // Greeting, then the request; the port of the request picks the measuring kind.
    void serveSocks(QTcpSocket *s)
    {
        auto buffer = std::make_shared<QByteArray>();
        auto stage = std::make_shared<int>(0);
        const qsizetype index = socksHandshakes.size();
        socksHandshakes.append(QByteArray());
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer, stage, index] {
            if (*stage == 2)
                return;
            const QByteArray data = s->readAll();
            socksHandshakes[index] += data;
            *buffer += data;
            if (*stage == 0 && buffer->size() >= 3) {
                buffer->remove(0, 3);
                s->write(greetingReply);
                if (greetingReply != QByteArray("\x05\x00", 2)) {
                    s->disconnectFromHost();
                    return;
                }
                *stage = 1;
            }
            if (*stage == 1 && buffer->size() >= 10) {
                const QByteArray request = buffer->left(10);
                const QByteArray rest = buffer->mid(10);
                QByteArray reply("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10);
                reply[1] = char(connectRep);
                s->write(reply);
                if (connectRep != 0) {
                    s->disconnectFromHost();
                    return;
                }
                *stage = 2;
                const int port = (quint8(request[8]) << 8) | quint8(request[9]);
                s->disconnect(this);
                serveMeasuring(s,
                               port == 1       ? Kind::Download
                                   : port == 2 ? Kind::Upload
                                               : Kind::Latency,
                               rest);
            }
        });
    }

    void serveMeasuring(QTcpSocket *s, Kind kind, QByteArray pending = {})
    {
        auto buffer = std::make_shared<QByteArray>(pending);
        auto started = std::make_shared<bool>(false);
        auto handle = [this, s, kind, buffer, started] {
            *buffer += s->readAll();
            if (!*started) {
                if (buffer->size() < 4)
                    return;
                *started = true;
                modeHeaders.append(buffer->left(4));
                kinds.append(kind);
                buffer->remove(0, 4);
                start(s, kind);
            }
            if (kind == Kind::Upload) {
                uploadReceived += buffer->size();
                buffer->clear();
            } else if (kind == Kind::Latency && floodLatency) {
                buffer->clear();
            } else if (kind == Kind::Latency) {
                while (buffer->size() >= 8) {
                    const QByteArray probe = buffer->left(8);
                    buffer->remove(0, 8);
                    if (!echo)
                        continue;
                    s->write(probe);
                    if (++probesAnswered == closeAfterProbes) {
                        s->disconnectFromHost();
                        return;
                    }
                }
            } else {
                buffer->clear();
            }
        };
        if (kind == Kind::Upload && uploadReadRate) {
            // A slow link: the system takes little, and the bytes are read a slice at a time.
            s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 * 1024);
            s->setReadBufferSize(*uploadReadRate / 50); // two slices
            auto slices = new QTimer(s);
            QObject::connect(slices, &QTimer::timeout, s, [this, s, buffer, started] {
                if (!*started) {
                    *buffer += s->read(4 - buffer->size());
                    if (buffer->size() < 4)
                        return;
                    *started = true;
                    modeHeaders.append(*buffer);
                    kinds.append(Kind::Upload);
                    buffer->clear();
                    start(s, Kind::Upload);
                }
                uploadReceived += s->read(*uploadReadRate / 100).size();
            });
            slices->start(10);
        } else {
            QObject::connect(s, &QTcpSocket::readyRead, s, handle);
        }
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        if (!pending.isEmpty())
            QTimer::singleShot(0, s, handle);
    }

    void start(QTcpSocket *s, Kind kind)
    {
        if (kind == Kind::Download) {
            const QByteArray block(64 * 1024, 'x');
            if (downloadBytes) {
                s->write(QByteArray(*downloadBytes, 'x'));
                return; // stalls: the connection stays open
            }
            auto since = std::make_shared<QElapsedTimer>();
            since->start();
            auto more = [this, s, block, since] {
                if (s->state() != QAbstractSocket::ConnectedState)
                    return;
                if (since->elapsed() >= transferMs) {
                    s->disconnectFromHost();
                    return;
                }
                if (s->bytesToWrite() < 256 * 1024)
                    s->write(block);
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
            more();
        } else if (kind == Kind::Latency && floodLatency) {
            const QByteArray block(1024 * 1024, 'f');
            auto more = [this, s, block] {
                if (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 2 * block.size())
                    s->write(block);
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, more](qint64 bytes) {
                floodSent += bytes;
                more();
            });
            more();
        } else if (kind == Kind::Upload) {
            QTimer::singleShot(transferMs, s, [this, s] {
                if (!sendCount)
                    return;
                QByteArray count(8, '\0');
                qToBigEndian<quint64>(reportedCount.value_or(quint64(uploadReceived)), count.data());
                s->write(count);
            });
        }
    }

    QTcpServer m_socks;
    QTcpServer m_download;
    QTcpServer m_upload;
    QTcpServer m_latency;
};
