#include "platform/platform.h"

#include <QFile>
#include <QLibraryInfo>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace quorvi::platform {

EarlyLoading startEarlyLoading(const QStringList &qmlModules)
{
    // The folders are found here, before the thread: Qt's own settings are read on this thread.
    const QString qmlFolder = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    QStringList libraries;
    for (const QString &module : qmlModules) {
        libraries += qmlPluginFiles(qmlFolder + u'/' + QString(module).replace(u'.', u'/'));
    }
    // The keychain library opens the Secret Service's client library by this name on first use.
    libraries.append(QStringLiteral("libsecret-1.so.0"));

    auto work = std::make_unique<EarlyLoading::Work>();
    work->thread = std::thread([stop = &work->stop, libraries = std::move(libraries)] {
        // Reading the font configuration's files and caches: first, it takes no lock that the
        // application's own loading takes.
        FcInit();
        // Loaded as Qt loads them (lazily bound, local); Qt's later load of the same file finds it
        // loaded. The handles stay open: the libraries are used for the rest of the run.
        for (const QString &library : libraries) {
            if (*stop) {
                return;
            }
            dlopen(QFile::encodeName(library).constData(), RTLD_LAZY | RTLD_LOCAL);
        }
    });
    return EarlyLoading(std::move(work));
}

} // namespace quorvi::platform
