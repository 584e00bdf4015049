#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QString>

namespace quorvi::platform {

// The tag of the platform the client runs on, as the account service and the update feed know it:
// "windows" on Windows, "linux" on Linux.
QString hostPlatformTag();

// The identifier the operating system keeps for this machine; empty when it keeps none.
//   Windows: derived from the registry value MachineId under
//            HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\SQMClient (a GUID).
//   Linux:   derived from /etc/machine-id (see machineIdFromFile).
// Both are applicationSpecificId of the machine's identifier: the raw identifier never leaves.
// Throws quorvi::Error when the identifier exists but cannot be read. It may block: call it on a
// worker.
QString machineId();

// The identifier of this application on a machine whose own identifier is `machineId`: 32
// hexadecimal digits, optionally with the dashes and braces of a GUID ("{8c1e...-...}"), in either
// case. The machine id itself is meant to stay on the machine, so what leaves it is a keyed digest
// of it (HMAC-SHA256 keyed with the machine id over a fixed application key, as
// sd_id128_get_machine_app_specific() does), written as a version 4 UUID. Empty when `machineId`
// is not such an identifier. Every platform sends this form.
inline QString applicationSpecificId(QByteArrayView machineId)
{
    QByteArray text = machineId.toByteArray().trimmed().toLower();
    if (text.startsWith('{') && text.endsWith('}')) {
        text = text.mid(1, text.size() - 2);
    }
    if (text.size() == 36 && text.at(8) == '-' && text.at(13) == '-' && text.at(18) == '-'
        && text.at(23) == '-') {
        text.replace('-', QByteArray());
    }
    if (text.size() != 32) {
        return {};
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return {};
        }
    }
    // A fixed key that names this application; changing it changes every device id.
    static const QByteArray applicationKey = QByteArray::fromHex("03e49dff78c44a5da919f3998bbffe1f");
    QByteArray digest = QMessageAuthenticationCode::hash(applicationKey, QByteArray::fromHex(text),
                                                         QCryptographicHash::Sha256)
                            .left(16);
    digest[6] = char((digest[6] & 0x0F) | 0x40);
    digest[8] = char((digest[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(digest.toHex());
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-'
        + hex.mid(20, 12);
}

// The application's identifier (applicationSpecificId) for the systemd machine id kept in the file
// at `path` (32 hexadecimal digits). Empty when the file is absent, empty or not a machine id
// ("uninitialized" during early boot); throws quorvi::Error when the file exists but cannot be read.
inline QString machineIdFromFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    }
    const QByteArray text = file.read(256).trimmed();
    // Only the plain form of the file counts.
    if (text.size() != 32) {
        return {};
    }
    return applicationSpecificId(text);
}

} // namespace quorvi::platform
