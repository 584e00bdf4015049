/*
 * Turns a text into a QR code and paints it. setText() encodes once and keeps the modules, row by
 * row, in m_modules with the side length in m_size; paint() only reads them, so resizing needs no
 * new encoding.
 */
#include "qr_code_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <qrcodegen.hpp>

#include <cmath>

namespace quorvi {

namespace {

// The modules of `text` row by row (true = dark) and the side length; side 0 when it cannot be
// encoded.
std::vector<bool> encode(const QString &text, int *side)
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

} // namespace

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // The white fill also provides the quiet zone, for which paint() draws nothing.
    setFillColor(Qt::white);
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (m_text == text) {
        return;
    }
    m_text = text;
    // Encoded before the signal, since `valid` and `modules` are announced by textChanged too.
    m_modules = encode(text, &m_size);
    Q_EMIT textChanged();
    update();
}

bool QrCodeItem::module(int x, int y) const
{
    // The range test comes before the indexing; positions outside the code count as light.
    return x >= 0 && y >= 0 && x < m_size && y < m_size && m_modules[size_t(y) * m_size + x];
}

void QrCodeItem::setQuietZone(int modules)
{
    modules = std::max(0, modules);
    if (m_quietZone == modules) {
        return;
    }
    m_quietZone = modules;
    Q_EMIT quietZoneChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    if (m_size == 0) {
        return;
    }
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int total = m_size + 2 * m_quietZone;
    // Example: 200 x 200 at a ratio of 1.5 gives 300 device pixels. With 21 modules and a quiet
    // zone of 4 on both sides, total is 29 and each module gets 10 pixels (300 / 29 rounded down).
    const qreal devicePixels = std::min(width(), height()) * dpr;
    // Whole device pixels per module; the code is centred in what is left.
    const int module = std::max(1, int(std::floor(devicePixels / total)));
    // Back to item units for the painter. An item too small for one pixel per module still gets
    // one, so the code then extends past the edges.
    const qreal step = module / dpr;
    const qreal x0 = (width() - step * total) / 2 + step * m_quietZone;
    const qreal y0 = (height() - step * total) / 2 + step * m_quietZone;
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
