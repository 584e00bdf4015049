/*
 * Turns the text output of a registry query into a Brightness: a regular expression finds the
 * value's hexadecimal digits, which are then parsed and mapped.
 */
#include "platform/system_theme.h"

#include <QRegularExpression>

namespace quorvi::platform {

Brightness parseAppsUseLightTheme(const QString &output)
{
    static const QRegularExpression pattern(
        QStringLiteral("AppsUseLightTheme\\s+REG_DWORD\\s+0x([0-9a-fA-F]+)"));
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch()) {
        return Brightness::Unknown;
    }
    bool ok = false;
    // Digits too large for 64 bits clear ok and give Unknown.
    const qulonglong value = match.capturedView(1).toULongLong(&ok, 16);
    if (!ok) {
        return Brightness::Unknown;
    }
    switch (value) {
    case 0:
        return Brightness::Dark;
    case 1:
        return Brightness::Light;
    default:
        return Brightness::Unknown;
    }
}

} // namespace quorvi::platform
