#include "qr_code_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <qrcodegen.hpp>

#include <cmath>

namespace quorvi {

namespace {
constexpr int kQuietZone = 4;
}

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFillColor(Qt::white);
    setAntialiasing(false);
}

std::vector<bool> QrCodeItem::modules(const QString &text, int *side)
{
    *side = 0;
    if (text.isEmpty()) {
        return {};
    }
    try {
        const qrcodegen::QrCode code
            = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        const int size = code.getSize();
        std::vector<bool> dark(size_t(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                dark[size_t(y) * size + x] = code.getModule(x, y);
            }
        }
        *side = size;
        return dark;
    } catch (const qrcodegen::data_too_long &) {
        return {};
    }
}

void QrCodeItem::setText(const QString &text)
{
    if (m_text == text) {
        return;
    }
    m_text = text;
    m_modules = modules(text, &m_size);
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    if (m_size == 0) {
        return;
    }
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int total = m_size + 2 * kQuietZone;
    const qreal devicePixels = std::min(width(), height()) * dpr;
    // Whole device pixels per module; the code is centred in what is left.
    const int module = std::max(1, int(std::floor(devicePixels / total)));
    const qreal step = module / dpr;
    const qreal x0 = (width() - step * total) / 2 + step * kQuietZone;
    const qreal y0 = (height() - step * total) / 2 + step * kQuietZone;
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (m_modules[size_t(y) * m_size + x]) {
                painter->drawRect(QRectF(x0 + x * step, y0 + y * step, step, step));
            }
        }
    }
}

} // namespace quorvi
