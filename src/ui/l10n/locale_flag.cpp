#include "ui/l10n/locale_flag.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace quorvi {

namespace {

// The first two stripes reach 0.5 past their third and the next one covers the excess, so
// antialiased edges leave no seam; this needs the top-to-bottom order. At height 19.6 the stripes
// start at 0, 6.53 and 13.07.
void bands(QPainter *p, const QRectF &r, const std::array<QColor, 3> &colors)
{
    const qreal h = r.height() / 3.0;
    for (int i = 0; i < 3; ++i) {
        p->fillRect(QRectF(r.left(), r.top() + i * h, r.width(), h + (i < 2 ? 0.5 : 0.0)), colors[size_t(i)]);
    }
}

void star(QPainter *p, QPointF centre, qreal outer, const QColor &color)
{
    QPainterPath path;
    const qreal inner = outer * 0.382;
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius. Starting at -90
    // degrees puts a tip at the top, because y grows downwards.
    for (int k = 0; k < 10; ++k) {
        const qreal radius = k % 2 == 0 ? outer : inner;
        const qreal angle = (-90.0 + k * 36.0) * M_PI / 180.0;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (k == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    p->fillPath(path, color);
}

void line(QPainter *p, QPointF a, QPointF b, const QColor &color, qreal width)
{
    p->setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    p->drawLine(a, b);
}

} // namespace

LocaleFlag::LocaleFlag(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitWidth(28);
    setImplicitHeight(28 * 0.7);
}

void LocaleFlag::setCode(const QString &code)
{
    if (code == m_code) {
        return;
    }
    m_code = code;
    Q_EMIT codeChanged();
    update();
}

void LocaleFlag::paint(QPainter *painter)
{
    paintFlag(painter, QRectF(0, 0, width(), height()), m_code);
}

void LocaleFlag::paintFlag(QPainter *p, const QRectF &r, const QString &code)
{
    const qreal w = r.width();
    const qreal h = r.height();
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * w, r.top() + y * h); };

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(r, 3, 3);
    p->setClipPath(clip);

    if (code == u"ru") {
        bands(p, r, { QColor(Qt::white), QColor(0x0039A6), QColor(0xD52B1E) });
    } else if (code == u"fa") {
        bands(p, r, { QColor(0x239F40), QColor(Qt::white), QColor(0xDA0000) });
    } else if (code == u"en") {
        const QColor red(0xC8102E);
        p->fillRect(r, QColor(0x012169));
        for (const auto &[a, b] : { std::pair { at(0, 0), at(1, 1) }, std::pair { at(0, 1), at(1, 0) } }) {
            line(p, a, b, Qt::white, 0.2 * h);
            line(p, a, b, red, 0.1 * h);
        }
        p->fillRect(QRectF(at(0.42, 0), at(0.58, 1)), Qt::white);
        p->fillRect(QRectF(at(0, 0.37), at(1, 0.63)), Qt::white);
        p->fillRect(QRectF(at(0.45, 0), at(0.55, 1)), red);
        p->fillRect(QRectF(at(0, 0.42), at(1, 0.58)), red);
    } else if (code == u"zh") {
        const QColor yellow(0xFFDE00);
        p->fillRect(r, QColor(0xDE2910));
        star(p, at(0.17, 0.25), 0.18 * h, yellow);
        for (const QPointF c : { at(0.35, 0.10), at(0.42, 0.22), at(0.42, 0.40), at(0.35, 0.52) }) {
            star(p, c, 0.06 * h, yellow);
        }
    } else if (code == u"kk") {
        const QColor gold(0xFEC50C);
        p->fillRect(r, QColor(0x00AFCA));
        const QPointF centre = at(0.5, 0.45);
        const qreal radius = 0.16 * h;
        p->setPen(Qt::NoPen);
        p->setBrush(gold);
        p->drawEllipse(centre, radius, radius);
        for (int k = 0; k < 16; ++k) {
            const qreal angle = k * 22.5 * M_PI / 180.0;
            const QPointF dir(std::cos(angle), std::sin(angle));
            line(p, centre + dir * 1.2 * radius, centre + dir * 1.7 * radius, gold, 0.03 * h);
        }
    } else {
        p->fillRect(r, QColor(0x64748B));
        const QString letters = code.isEmpty() ? QStringLiteral("?") : code.left(2).toUpper();
        QFont font = p->font();
        font.setPixelSize(std::max(1, int(std::lround(0.5 * h))));
        font.setWeight(QFont::DemiBold);
        p->setFont(font);
        p->setPen(Qt::white);
        p->drawText(r, Qt::AlignCenter, letters);
    }
    p->restore();
}

} // namespace quorvi
