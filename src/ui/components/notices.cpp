#include "ui/components/notices.h"

namespace quorvi::qml {

void Notices::show(const QString &text)
{
    if (!text.trimmed().isEmpty()) {
        Q_EMIT posted(text);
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
    if (!qFuzzyCompare(inset + 1, m_bottomInset + 1)) {
        m_bottomInset = inset;
        Q_EMIT bottomInsetChanged();
    }
}

} // namespace quorvi::qml
