// The platform implementations live in windows/ and linux/; the build picks one of them.
#include "platform/platform.h"

#include <QDir>
#include <QFile>

namespace quorvi::platform {

EarlyLoading::~EarlyLoading()
{
    if (m_work && m_work->thread.joinable()) {
        m_work->stop = true;
        m_work->thread.join();
    }
}

QStringList qmlPluginFiles(const QString &moduleFolder)
{
    QFile qmldir(QDir(moduleFolder).filePath(QStringLiteral("qmldir")));
    if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList files;
    while (!qmldir.atEnd()) {
        QStringList words = QString::fromUtf8(qmldir.readLine()).simplified().split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first() == u"optional") {
            words.removeFirst();
        }
        // "plugin <name>" or "plugin <name> <folder>", the folder relative to the module's.
        if (words.size() < 2 || words.size() > 3 || words.first() != u"plugin") {
            continue;
        }
        const QDir folder(words.size() == 3 ? QDir(moduleFolder).filePath(words[2]) : moduleFolder);
#ifdef Q_OS_WIN
        const QString file = words[1] + QStringLiteral(".dll");
#else
        const QString file = QStringLiteral("lib") + words[1] + QStringLiteral(".so");
#endif
        files.append(QDir::cleanPath(folder.filePath(file)));
    }
    return files;
}

} // namespace quorvi::platform
