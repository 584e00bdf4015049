#include "platform/tray_images.h"

#include <QImageReader>

namespace quorvi::desktop {

namespace {
QString fileOf(TrayStatus status)
{
    switch (status) {
    case TrayStatus::Disconnected:
        return QStringLiteral(":/quorvi/icons/quorvi-tray-disconnected.svg");
    case TrayStatus::Connecting:
        return QStringLiteral(":/quorvi/icons/quorvi-tray-connecting.svg");
    case TrayStatus::Connected:
        return QStringLiteral(":/quorvi/icons/quorvi-tray-connected.svg");
    case TrayStatus::Error:
        return QStringLiteral(":/quorvi/icons/quorvi-tray-error.svg");
    }
    return {};
}

// Drawn by the SVG image plugin, loaded when the first picture is drawn (after the window's first
// frame) rather than linked: Qt SVG stays out of the client's start.
QImage render(const QString &file, int size)
{
    QImageReader reader(file);
    reader.setScaledSize(QSize(size, size));
    QImage image = reader.read();
    if (image.isNull()) {
        // No SVG plugin: an empty picture of the right size.
        image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

QImage trayImage(TrayStatus status, int size)
{
    return render(fileOf(status), size);
}

QIcon applicationIcon()
{
    // Drawn at the sizes window managers and task bars ask for; the SVG icon engine is not needed.
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        icon.addPixmap(QPixmap::fromImage(render(QStringLiteral(":/quorvi/icons/quorvi.svg"), size)));
    }
    return icon;
}

} // namespace quorvi::desktop
