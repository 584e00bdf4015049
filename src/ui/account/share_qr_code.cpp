/*
 * Encodes a text as a square grid of dark and light modules and paints it. setText encodes only
 * when the text changes and caches the result row by row in m_dark, with m_size as the side;
 * module and paint just read that cache. An m_size of 0 goes with an empty m_dark and means there
 * is no code.
 */
#include "share_qr_code.h"

#include <QPainter>
#include <qrcodegen.hpp>

namespace quorvi {

ShareQrCode::ShareQrCode(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void ShareQrCode::setText(const QString &text)
{
    if (m_text == text) {
        return;
    }
    m_text = text;
    m_size = 0;
    m_dark.clear();
    if (!text.isEmpty()) {
        try {
            const QByteArray utf8 = text.toUtf8();
            const qrcodegen::QrCode code
                = qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
            m_size = code.getSize();
            m_dark.resize(m_size * m_size);
            for (int y = 0; y < m_size; ++y) {
                for (int x = 0; x < m_size; ++x) {
                    // Row-major order, shared with module and paint: for a side of 21, module (3,
                    // 2) sits at index 2 * 21 + 3 = 45.
                    m_dark[y * m_size + x] = code.getModule(x, y);
                }
            }
        } catch (const std::exception &) {
            // Too long for a QR code: nothing is drawn.
            m_size = 0;
            m_dark.clear();
        }
    }
    Q_EMIT textChanged();
    update();
}

bool ShareQrCode::module(int x, int y) const
{
    // The range checks must come before at(), which requires a valid index; with m_size 0 they
    // reject every position.
    return x >= 0 && y >= 0 && x < m_size && y < m_size && m_dark.at(y * m_size + x);
}

void ShareQrCode::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
    if (m_size == 0 || side <= 0) {
        return;
    }
    // Whole pixels per module, centred, so that the code stays sharp.
    const int unit = std::max(1, int(side / m_size));
    const qreal offsetX = (width() - unit * m_size) / 2;
    const qreal offsetY = (height() - unit * m_size) / 2;
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (m_dark.at(y * m_size + x)) {
                painter->fillRect(QRectF(offsetX + x * unit, offsetY + y * unit, unit, unit), Qt::black);
            }
        }
    }
}

} // namespace quorvi
