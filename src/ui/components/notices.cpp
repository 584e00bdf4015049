/*
 * Forwards notice texts through the posted signal and tracks how far they must stay above the
 * bottom edge. Each open sheet has an entry in m_sheetCovers, from which updateSheetInset derives
 * the inset.
 */
#include "ui/components/notices.h"

namespace quorvi::qml {

void Notices::show(const QString &text)
{
    if (!text.trimmed().isEmpty()) {
        Q_EMIT posted(text, 0);
    }
}

void Notices::showBrief(const QString &text)
{
    if (!text.trimmed().isEmpty()) {
        Q_EMIT posted(text, briefDuration);
    }
}

void Notices::setDuration(int duration)
{
    duration = qMax(duration, 500);
    if (duration != m_duration) {
        m_duration = duration;
        Q_EMIT durationChanged();
    }
}

void Notices::setBottomInset(qreal inset)
{
    inset = qMax<qreal>(inset, 0);
    // qFuzzyCompare is relative and unreliable near 0; adding 1 keeps both operands at 1 or more.
    if (!qFuzzyCompare(inset + 1, m_bottomInset + 1)) {
        m_bottomInset = inset;
        Q_EMIT bottomInsetChanged();
    }
}

void Notices::setSheetCover(QObject *sheet, qreal height)
{
    if (!sheet) {
        return;
    }
    if (height > 0) {
        if (!m_sheetCovers.contains(sheet)) {
            // Connected only on a sheet's first report, so repeated height updates add no further
            // connections.
            connect(sheet, &QObject::destroyed, this, [this, sheet] {
                m_sheetCovers.remove(sheet);
                updateSheetInset();
            });
        }
        m_sheetCovers.insert(sheet, height);
    } else if (m_sheetCovers.remove(sheet) > 0) {
        disconnect(sheet, &QObject::destroyed, this, nullptr);
    }
    updateSheetInset();
}

void Notices::updateSheetInset()
{
    qreal inset = 0;
    // The tallest cover wins: 300 and 420 give 420, no sheets give 0.
    for (const qreal cover : std::as_const(m_sheetCovers)) {
        inset = qMax(inset, cover);
    }
    if (!qFuzzyCompare(inset + 1, m_sheetInset + 1)) {
        m_sheetInset = inset;
        Q_EMIT sheetInsetChanged();
    }
}

} // namespace quorvi::qml
