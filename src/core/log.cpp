#include "core/log.h"

#include <QDebug>

namespace quorvi {

void Log::operator()(const QString &message) const
{
    qDebug().noquote() << (m_tag.toString() + message);
}

} // namespace quorvi
