#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace quorvi {

// One statistics snapshot of the running tunnel, as the engine reports it once a second.
struct TunnelStats
{
    Q_GADGET
    Q_PROPERTY(qint64 bytesUp MEMBER bytesUp CONSTANT)
    Q_PROPERTY(qint64 bytesDown MEMBER bytesDown CONSTANT)
    Q_PROPERTY(bool connected MEMBER connected CONSTANT)
    Q_PROPERTY(QString connState MEMBER connState CONSTANT)
    Q_PROPERTY(QString formattedUp READ formattedUp CONSTANT)
    Q_PROPERTY(QString formattedDown READ formattedDown CONSTANT)

public:
    qint64 bytesUp = 0;
    qint64 bytesDown = 0;
    qint64 activeStreams = 0;
    qint64 connectionCount = 0;
    bool connected = false;
    QString connState = QStringLiteral("disconnected");
    bool killSwitch = false;
    qint64 uptimeSeconds = 0;

    QString formattedUp() const { return formatBytes(bytesUp); }
    QString formattedDown() const { return formatBytes(bytesDown); }

    // Absent or null members take their defaults; a member of the wrong type throws FormatError.
    static TunnelStats fromJson(const QJsonObject &object);

    // 512 B, 1.5 KB, 2.0 MB, 1.00 GB: binary units, a full stop as the decimal point in every
    // language.
    static QString formatBytes(qint64 bytes);

    bool operator==(const TunnelStats &) const = default;
};

} // namespace quorvi

Q_DECLARE_METATYPE(quorvi::TunnelStats)
